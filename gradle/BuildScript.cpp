#include "gradle/BuildScript.h"

#include <QDir>

#include <vector>

namespace tessaly::gradle {
namespace {

struct Token {
    enum class Kind { Name, String, Number, Symbol, End };
    Kind kind = Kind::End;
    QString text;          // a string's content with its escapes read; else as written
    bool raw = false;      // a string that reads no template ('…' in Groovy)
    bool lineBefore = false;  // a line break stands between this token and the one before
    int line = 1;
    int column = 1;  // in characters
};

bool IsNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}

bool IsNamePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// A quoted string from `at` (its first quote); `at` ends after its last quote. Triple quotes
// run over lines; in Kotlin they read no escapes, in Groovy they do, as single quotes do.
Token ReadString(const QString& s, qsizetype& at, int& line) {
    const QChar quote = s[at];
    const bool triple = s.mid(at, 3) == QString(3, quote);
    const QString end = triple ? QString(3, quote) : QString(quote);
    at += end.size();
    Token token{Token::Kind::String, {}, quote == u'\'', false, line, 1};
    while (at < s.size() && s.mid(at, end.size()) != end) {
        const QChar c = s[at];
        if (c == u'\n') {
            ++line;
            if (!triple) {
                break;  // a string never runs over a line: the script is not read as intended
            }
        }
        if (c == u'\\' && at + 1 < s.size() && !(triple && quote == u'"')) {
            const QChar e = s[at + 1];
            token.text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
            at += 2;
            continue;
        }
        token.text += c;
        ++at;
    }
    at += end.size();
    return token;
}

std::vector<Token> Tokenize(const QString& s) {
    std::vector<Token> tokens;
    int line = 1;
    bool lineBefore = true;
    qsizetype at = 0;
    qsizetype lineStart = 0;
    static const QStringList kPairs = {"+=", "-=", "==", "!=", "->", "::", "?.", "..", "&&", "||",
                                       "<=", ">="};
    while (at < s.size()) {
        const QChar c = s[at];
        if (c == u'\n') {
            ++line;
            ++at;
            lineStart = at;
            lineBefore = true;
            continue;
        }
        if (c.isSpace()) {
            ++at;
            continue;
        }
        if (s.mid(at, 2) == u"//") {
            at = s.indexOf(u'\n', at);
            at = at < 0 ? s.size() : at;
            continue;
        }
        if (s.mid(at, 2) == u"/*") {
            const qsizetype close = s.indexOf(u"*/", at + 2);
            const qsizetype stop = close < 0 ? s.size() : close + 2;
            line += static_cast<int>(s.mid(at, stop - at).count(u'\n'));
            if (const qsizetype last = s.lastIndexOf(u'\n', stop - 1); last >= at) {
                lineStart = last + 1;
            }
            at = stop;
            continue;
        }
        Token token;
        const int column = static_cast<int>(at - lineStart) + 1;
        if (c == u'"' || c == u'\'') {
            token = ReadString(s, at, line);
            if (const qsizetype last = s.lastIndexOf(u'\n', at - 1); last >= lineStart) {
                lineStart = last + 1;
            }
        } else if (IsNameStart(c)) {
            const qsizetype start = at;
            while (at < s.size() && IsNamePart(s[at])) {
                ++at;
            }
            token = {Token::Kind::Name, s.mid(start, at - start), false, false, line};
        } else if (c.isDigit()) {
            const qsizetype start = at;
            while (at < s.size() && (s[at].isLetterOrNumber() || s[at] == u'.')) {
                ++at;
            }
            token = {Token::Kind::Number, s.mid(start, at - start), false, false, line};
        } else {
            const QString pair = s.mid(at, 2);
            const QString symbol = kPairs.contains(pair) ? pair : QString(c);
            at += symbol.size();
            token = {Token::Kind::Symbol, symbol, false, false, line};
        }
        token.lineBefore = lineBefore;
        token.column = column;
        lineBefore = false;
        tokens.push_back(std::move(token));
    }
    tokens.push_back({Token::Kind::End, {}, false, true, line});
    return tokens;
}

// Reads statements from the tokens, keeping the blocks around them.
class Reader {
public:
    Reader(const QString& script, const ScriptFolders& folders,
           const std::function<void(const Statement&)>& each)
        : m_tokens(Tokenize(script)), m_folders(folders), m_each(each) {}

    void Run() {
        while (!At(Token::Kind::End)) {
            if (Sym(u"}")) {
                if (!m_blocks.empty()) {
                    m_blocks.pop_back();
                }
                ++m_at;
            } else if (Sym(u"{")) {
                m_blocks.push_back({QStringLiteral("?")});  // a lambda or closure of any call
                ++m_at;
            } else if (At(Token::Kind::Name) && StartsStatement()) {
                ReadStatement();
            } else {
                ++m_at;
            }
        }
    }

private:
    const Token& T(std::size_t k = 0) const {
        return m_tokens[std::min(m_at + k, m_tokens.size() - 1)];
    }
    bool At(Token::Kind kind, std::size_t k = 0) const { return T(k).kind == kind; }
    bool Sym(QStringView text, std::size_t k = 0) const {
        return At(Token::Kind::Symbol, k) && T(k).text == text;
    }
    bool StartsStatement() const {
        if (m_at == 0 || T().lineBefore) {
            return true;
        }
        const Token& before = m_tokens[m_at - 1];
        return before.kind == Token::Kind::Symbol &&
               (before.text == u"{" || before.text == u"}" || before.text == u";" ||
                before.text == u"->");
    }

    QStringList Path() const {
        QStringList path;
        for (const QStringList& block : m_blocks) {
            path += block;
        }
        return path;
    }

    void ReadStatement();
    bool ReadChain(QStringList& chain, QString& written, QString& lastCall);
    bool ReadValues(const QString& closing, QStringList& values);
    bool ReadCommandValues(QStringList& values);
    bool ReadValue(QStringList& values);
    bool ReadOneValue(QStringList& values);
    bool ReadString(QString& text);
    bool ReadFolder(QString& folder);

    std::vector<Token> m_tokens;
    std::size_t m_at = 0;
    std::vector<QStringList> m_blocks;
    int m_depth = 0;
    static constexpr int kMaxDepth = 32;
    const ScriptFolders& m_folders;
    const std::function<void(const Statement&)>& m_each;
};

// The calls that stand for the element they name: sourceSets.getByName("main") is sourceSets.main.
bool NamesElement(const QString& call) {
    static const QStringList kCalls = {"getByName", "named", "create", "maybeCreate", "register",
                                       "getAt", "project"};
    return kCalls.contains(call);
}

// Scope functions that add no name of their own: sourceSets["main"].apply { … }.
bool AddsNoName(const QString& name) {
    static const QStringList kNames = {"apply", "run", "with", "configure", "configureEach",
                                       "also", "let", "all"};
    return kNames.contains(name);
}

// The chain of a statement: names joined by '.', with [ "x" ] and element-naming calls read as
// names, up to the operation. `lastCall` is set when the chain ends in a call whose arguments
// are the statement's values (left for the caller to read).
bool Reader::ReadChain(QStringList& chain, QString& written, QString& lastCall) {
    while (At(Token::Kind::Name)) {
        const QString name = T().text;
        written += name;
        ++m_at;
        if (Sym(u"(") && NamesElement(name) && At(Token::Kind::String, 1) && Sym(u")", 2)) {
            if (name == u"project") {
                chain << name;
            }
            chain << T(1).text;
            written += QStringLiteral("(\"%1\")").arg(T(1).text);
            m_at += 3;
        } else if (Sym(u"(")) {
            lastCall = name;
            return true;
        } else if (!AddsNoName(name) || Sym(u"<")) {
            chain << name;  // configure<T> { … } names T's block
        }
        while (Sym(u"[") && At(Token::Kind::String, 1) && Sym(u"]", 2)) {
            chain << T(1).text;
            written += QStringLiteral("[\"%1\"]").arg(T(1).text);
            m_at += 3;
        }
        if (!Sym(u".") && !Sym(u"?.")) {
            return true;
        }
        written += T().text;
        ++m_at;
    }
    return !chain.isEmpty();
}

void Reader::ReadStatement() {
    Statement statement;
    statement.line = T().line;
    statement.column = T().column;
    QString lastCall;
    QStringList chain;
    if (!ReadChain(chain, statement.written, lastCall)) {
        return;
    }
    // configure<ApplicationExtension> { … } is the android { … } block in another form.
    if (lastCall.isEmpty() && !chain.isEmpty() && chain.last() == u"configure" && Sym(u"<")) {
        QString type;
        std::size_t k = 1;
        for (; !At(Token::Kind::End, k) && !Sym(u">", k); ++k) {
            type += T(k).text;
        }
        if (Sym(u"{", k + 1) && type.section(u'.', -1).endsWith(QLatin1String("Extension"))) {
            m_at += k + 2;
            chain.last() = QStringLiteral("android");
            m_blocks.push_back(chain.mid(chain.size() - 1));
            m_each({Path(), Statement::Op::Block, {}, true, statement.written, statement.line,
                    statement.column});
            return;
        }
    }
    statement.path = Path() + chain;
    if (!lastCall.isEmpty()) {
        ++m_at;  // the call's "("
        if (lastCall == u"add" || lastCall == u"addAll") {
            statement.op = Statement::Op::Append;
        } else {
            statement.path << lastCall;
        }
        statement.known = ReadValues(QStringLiteral(")"), statement.values);
        if (Sym(u"{")) {  // a call with a block after it: create("x") { … }, tasks.register …
            m_blocks.push_back({QStringLiteral("?")});
            ++m_at;
        }
    } else if (Sym(u"{")) {
        ++m_at;
        statement.op = Statement::Op::Block;
        m_blocks.push_back(chain);
    } else if (Sym(u"=") || Sym(u"+=")) {
        statement.op = Sym(u"=") ? Statement::Op::Assign : Statement::Op::Append;
        ++m_at;
        statement.known = ReadValue(statement.values);
    } else if (!T().lineBefore && (At(Token::Kind::String) || At(Token::Kind::Name) ||
                                   At(Token::Kind::Number) || Sym(u"["))) {
        statement.known = ReadCommandValues(statement.values);  // Groovy: include ':a', ':b'
    } else {
        return;  // an expression, not a statement this reader knows
    }
    m_each(statement);
}

// Values separated by commas up to `closing` (which is passed over).
bool Reader::ReadValues(const QString& closing, QStringList& values) {
    bool known = true;
    while (!Sym(closing) && !At(Token::Kind::End)) {
        if (!ReadValue(values)) {
            known = false;
            // Past the value not read: to the next comma or the closing symbol at this depth.
            for (int depth = 0; !At(Token::Kind::End); ++m_at) {
                if (depth == 0 && (Sym(u",") || Sym(closing))) {
                    break;
                }
                depth += Sym(u"(") || Sym(u"[") || Sym(u"{") ? 1 : 0;
                depth -= Sym(u")") || Sym(u"]") || Sym(u"}") ? 1 : 0;
                if (depth < 0) {
                    return false;
                }
            }
        }
        if (Sym(u",")) {
            ++m_at;
        } else if (!Sym(closing)) {
            return false;
        }
    }
    if (Sym(closing)) {
        ++m_at;
    }
    return known;
}

// Groovy's call without parentheses: values separated by commas to the end of the line.
bool Reader::ReadCommandValues(QStringList& values) {
    while (true) {
        if (!ReadValue(values)) {
            return false;
        }
        if (!Sym(u",")) {
            return T().lineBefore || Sym(u";") || Sym(u"}") || At(Token::Kind::End);
        }
        ++m_at;
    }
}

// A string, with the templates that name the script's or the root's folder resolved.
bool Reader::ReadString(QString& text) {
    if (!At(Token::Kind::String)) {
        return false;
    }
    text = T().text;
    const bool raw = T().raw;
    ++m_at;
    if (raw || !text.contains(u'$')) {
        return true;
    }
    const std::pair<const char*, QString> variables[] = {
        {"${project.projectDir}", m_folders.script}, {"${projectDir}", m_folders.script},
        {"$projectDir", m_folders.script},           {"${rootProject.projectDir}", m_folders.root},
        {"${rootDir}", m_folders.root},              {"$rootDir", m_folders.root},
        {"${settingsDir}", m_folders.root},          {"$settingsDir", m_folders.root}};
    for (const auto& [variable, folder] : variables) {
        text.replace(QLatin1String(variable), folder);
    }
    return !text.contains(u'$');
}

// A folder a File is made from: settingsDir, rootDir, projectDir and their spellings.
bool Reader::ReadFolder(QString& folder) {
    QStringList chain;
    while (At(Token::Kind::Name)) {
        chain << T().text;
        ++m_at;
        if (!Sym(u".")) {
            break;
        }
        ++m_at;
    }
    const QString name = chain.join(u'.');
    if (name == u"settingsDir" || name == u"rootDir" || name == u"rootProject.projectDir" ||
        name == u"rootProject.rootDir" || name == u"settings.rootDir") {
        folder = m_folders.root;
        return true;
    }
    if (name == u"projectDir" || name == u"project.projectDir") {
        folder = m_folders.script;
        return true;
    }
    return false;
}

// One value: a string, a list of them, or a file made of them; its strings are added to
// `values`, those that name files as absolute paths.
bool Reader::ReadValue(QStringList& values) {
    // Lists in lists deeper than any build declares are no value this reader needs, and would
    // only take the stack.
    if (m_depth > kMaxDepth) {
        return false;
    }
    ++m_depth;
    const bool read = ReadOneValue(values);
    --m_depth;
    return read;
}

bool Reader::ReadOneValue(QStringList& values) {
    QString text;
    if (At(Token::Kind::String)) {
        if (!ReadString(text)) {
            return false;
        }
        values << text;
        return true;
    }
    if (At(Token::Kind::Number) || (At(Token::Kind::Name) && (T().text == u"true" ||
                                                              T().text == u"false"))) {
        values << T().text;
        ++m_at;
        return true;
    }
    if (Sym(u"[")) {
        ++m_at;
        return ReadValues(QStringLiteral("]"), values);
    }
    QStringList chain;
    const std::size_t start = m_at;
    if (At(Token::Kind::Name) && T().text == u"new") {
        ++m_at;
    }
    while (At(Token::Kind::Name) && Sym(u".", 1)) {
        chain << T().text;
        m_at += 2;
    }
    if (!At(Token::Kind::Name) || !Sym(u"(", 1)) {
        m_at = start;
        return false;
    }
    chain << T().text;
    m_at += 2;
    const QString call = chain.join(u'.');
    static const QStringList kLists = {"listOf", "setOf", "arrayOf", "mutableListOf",
                                       "mutableSetOf", "files", "project.files", "layout.files"};
    QString base;
    if (kLists.contains(call) || call == u"file" || call == u"project.file" ||
        call == u"rootProject.file" || call == u"layout.projectDirectory.dir") {
        base = call == u"rootProject.file" ? m_folders.root : m_folders.script;
    } else if (call == u"File" || call == u"java.io.File") {
        // File(folder, "x") or File("x"), the latter as Java reads it: from the working folder,
        // which no reader of the script knows.
        if (!ReadFolder(base) || !Sym(u",")) {
            m_at = start;
            return false;
        }
        ++m_at;
    } else {
        m_at = start;
        return false;
    }
    QStringList inner;
    if (!ReadValues(QStringLiteral(")"), inner)) {
        return false;
    }
    const bool makesFiles = !kLists.contains(call) || call.endsWith(u"files");
    for (const QString& value : inner) {
        values << (makesFiles && QDir::isRelativePath(value)
                       ? QDir::cleanPath(base + u'/' + value)
                       : value);
    }
    return true;
}

}  // namespace

void ReadStatements(const QString& script, const ScriptFolders& folders,
                    const std::function<void(const Statement&)>& each) {
    Reader(script, folders, each).Run();
}

}  // namespace tessaly::gradle
