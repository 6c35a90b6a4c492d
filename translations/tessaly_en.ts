<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>Android レイアウト XML のリテラル文字列を String リソースに移します。
ウィンドウを開かずにアプリ全体を変換・検査するには: </source>
        <translation>Moves the hardcoded strings of Android layout XML into string resources.
To convert or check a whole app without a window: </translation>
    </message>
    <message>
        <source>（それぞれ --help で説明を表示します）</source>
        <translation> (each explains itself with --help)</translation>
    </message>
    <message>
        <source>レイアウト XML ファイル、または res フォルダー</source>
        <translation>Layout XML file, or res folder</translation>
    </message>
    <message>
        <source>String XML ファイル (strings.xml)</source>
        <translation>String XML file (strings.xml)</translation>
    </message>
    <message>
        <source>: ファイルは 2 つまでです: %1
</source>
        <translation>: at most 2 files: %1
</translation>
    </message>
    <message>
        <source>このヘルプを表示します。</source>
        <translation>Displays this help.</translation>
    </message>
    <message>
        <source>レイアウト XML ファイル、res フォルダー、またはそれを含むフォルダー</source>
        <translation>Layout XML file, res folder, or a folder that contains res folders</translation>
    </message>
    <message>
        <source>PATH を指定してください。</source>
        <translation>PATH is missing.</translation>
    </message>
    <message>
        <source>%1: layout フォルダーのある res フォルダーが見つかりません。</source>
        <translation>%1: no res folder with a layout folder found.</translation>
    </message>
    <message>
        <source>%1: 見つかりません。</source>
        <translation>%1: not found.</translation>
    </message>
    <message>
        <source>このため次のファイルは変更していません: %1</source>
        <translation>Nothing was changed in: %1</translation>
    </message>
    <message>
        <source>レイアウト XML ファイルを指定したときの String XML ファイル（既定: ../values/strings.xml）</source>
        <translation>String XML file for a layout XML file (default: ../values/strings.xml)</translation>
    </message>
    <message>
        <source>名前の前に付ける文字列</source>
        <translation>Text put before each new name</translation>
    </message>
    <message>
        <source>名前の後ろに付ける文字列</source>
        <translation>Text put after each new name</translation>
    </message>
    <message>
        <source>書き込むファイルの改行コード（既定: ファイルごとに元のまま）</source>
        <translation>Line ending of the files written (default: each file keeps its own)</translation>
    </message>
    <message>
        <source>--names には auto か uuid、--line-ending には crlf、lf、cr のどれかを指定してください。</source>
        <translation>--names takes auto or uuid, --line-ending takes crlf, lf or cr.</translation>
    </message>
    <message>
        <source>res フォルダーごとに、すべてのレイアウト XML のリテラル文字列を values/strings.xml の String リソースに移します。</source>
        <translation>Moves the hardcoded strings of every layout XML into string resources in values/strings.xml, one res folder at a time.</translation>
    </message>
    <message>
        <source>String リソースになっていないリテラル文字列を 1 行ずつ表示します。見つかったときの終了コードは 1、なければ 0、読めないファイルがあれば 2 です。</source>
        <translation>Lists each hardcoded string that is not a string resource, one a line. Exit code 1 when any is found, 0 when none, 2 when a file cannot be read.</translation>
    </message>
    <message>
        <source>、</source>
        <extracomment>Separates the verbs&apos; usages in the program&apos;s help.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>ディスプレイがないため、ウィンドウを開けません（DISPLAY も WAYLAND_DISPLAY もありません）。ウィンドウなしでは: %1</source>
        <translation>No display, so the window cannot open (neither DISPLAY nor WAYLAND_DISPLAY is set). Without a window: %1</translation>
    </message>
    <message>
        <source>String リソースになっていないリテラル文字列</source>
        <translation>Hardcoded text</translation>
    </message>
    <message>
        <source>画面に出る文字列をレイアウトに直接書くと、翻訳できません。values/strings.xml の String リソースにして &quot;@string/名前&quot; で参照します。tessaly convert PATH でまとめて移せます。</source>
        <translation>Text written directly in a layout cannot be translated. Put it in a string resource in values/strings.xml and refer to it as &quot;@string/name&quot;; tessaly convert PATH moves them all at once.</translation>
    </message>
    <message>
        <source>出力の形式: text（1 件 1 行。既定）、json（1 件 1 オブジェクトの配列）、sarif（SARIF 2.1.0）</source>
        <translation>Output format: text (one line per finding; default), json (an array of one object per finding) or sarif (SARIF 2.1.0)</translation>
    </message>
    <message>
        <source>--format には text、json、sarif のどれかを指定してください。</source>
        <translation>--format must be text, json or sarif.</translation>
    </message>
    <message>
        <source>%1: UTF-16 のファイルは UTF-8 で保存するため、パッチに含められません。</source>
        <translation>%1: a UTF-16 file is saved as UTF-8, so it cannot be part of a patch.</translation>
    </message>
    <message>
        <source>レイアウト %1 個中 %2 個</source>
        <extracomment>%1 the layouts of the res folder, %2 those changed</extracomment>
        <translation>%2 of %1 layouts</translation>
    </message>
    <message>
        <source>%1: %2を変更、文字列 %3 個を変換、新しい項目 %4 個、再利用した既存の項目 %5 個、既存の項目と同じ文字列、ただし翻訳あり: %6（名前の元: ID %7、文字列 %8、意味 %9、場所 %10、仮の名前 %11）</source>
        <extracomment>The account of one res folder after convert. %1 the folder, %2 the files changed, %3 literals converted, %4 new entries, %5 existing entries reused, %6 texts kept apart from an equal entry that another language translates; then how many names came from an id (%7), the text (%8), its meaning (%9), the place (%10), or stayed placeholders (%11).</extracomment>
        <translation>%1: changed %2, strings converted: %3, new entries: %4, existing entries reused: %5, same text as an existing entry but translated: %6 (names from id: %7, text: %8, meaning: %9, place: %10, placeholder: %11)</translation>
    </message>
    <message>
        <source>%1: リソース名として使えない名前 &quot;%2&quot; になるため、変更していません。</source>
        <translation>%1: not changed: &quot;%2&quot; would not be a valid resource name.</translation>
    </message>
    <message>
        <source>名前の付け方: auto（値から名前を付ける。既定）または uuid（仮の名前のまま。UUID の &apos;-&apos; は &apos;_&apos; にし、--prefix がなければ前に u を付けます: u3f2504e0_4f89_41d3_9a0c_0305e82c3301）</source>
        <translation>How to name: auto (names from the values; default) or uuid (keep the placeholders, with &apos;_&apos; for each &apos;-&apos; of the UUID and u in front without --prefix: u3f2504e0_4f89_41d3_9a0c_0305e82c3301)</translation>
    </message>
    <message>
        <source>ファイルを変更せず、変更内容を unified diff 形式で表示します（実行したフォルダーで git apply または patch -p1 で当てられます）</source>
        <translation>Changes no file; prints the changes as a unified diff (apply it in the same folder with git apply or patch -p1)</translation>
    </message>
    <message>
        <source>--prefix と --suffix では、リソース名として使えない仮の名前 &quot;%1&quot; になります。</source>
        <translation>--prefix and --suffix make placeholder names such as &quot;%1&quot;, which is not a valid resource name.</translation>
    </message>
    <message>
        <source>tessaly: 使い方: %1、またはファイルかフォルダーを指定してウィンドウを開きます。
</source>
        <translation>tessaly: usage: %1, or name a file or folder to open the window.
</translation>
    </message>
    <message>
        <source>レイアウト %1 個中 %2 個、メニュー %3 個中 %4 個</source>
        <extracomment>%1 the layouts of the res folder, %2 those changed; %3 its menus, %4 those changed</extracomment>
        <translation>%2 of %1 layouts and %4 of %3 menus</translation>
    </message>
    <message>
        <source>lint の設定（build.gradle の lint ブロック、lint.xml）で外された文字列も表示します</source>
        <translation>Also list the texts that lint is told to leave out (the lint block of build.gradle, lint.xml)</translation>
    </message>
    <message>
        <source>--prefix と --suffix では、リソース名として使えない名前 &quot;%1&quot; になります。</source>
        <translation>--prefix and --suffix make names such as &quot;%1&quot;, which is not a valid resource name.</translation>
    </message>
    <message>
        <source>String リソースになっていないコードの文字列</source>
        <translation>Hardcoded string in code that is not a string resource</translation>
    </message>
    <message>
        <source>Kotlin や Java のコードで画面に出す文字列（Compose の Text、setText、Toast など）を直接書くと、翻訳できません。stringResource(R.string.名前) や R.string.名前 で参照します。tessaly convert PATH で移せるものはまとめて移せます。</source>
        <translation>A text that Kotlin or Java code shows on screen (Compose Text, setText, Toast and the like) cannot be translated when written in the code. Refer to a string resource with stringResource(R.string.name) or R.string.name instead; tessaly convert PATH moves all that it can.</translation>
    </message>
    <message>
        <source>、設定画面とマニフェスト %1 個中 %2 個</source>
        <extracomment>Preference screens and the manifest: %1 of them, %2 changed</extracomment>
        <translation>, %2 of %1 preference screens and manifests</translation>
    </message>
    <message>
        <source>、コード %1 個中 %2 個</source>
        <extracomment>Kotlin and Java files: %1 of them, %2 changed</extracomment>
        <translation>, %2 of %1 code files</translation>
    </message>
    <message>
        <source>（うちコードの文字列 %1 個、変換しないコードの文字列 %2 個）</source>
        <extracomment>%1 texts of code converted, %2 texts of code listed and left as they are</extracomment>
        <translation> (texts of code: %1 converted, %2 left as they are)</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stringリソース​生成オプション</source>
        <extracomment>Caption of the naming options. U+200B marks where the label may break into two lines; a language with spaces between words needs no mark.</extracomment>
        <translation>New names</translation>
    </message>
    <message>
        <source>バージョン情報 Tessaly</source>
        <translation>About Tessaly</translation>
    </message>
    <message>
        <source>レイアウト XML(&amp;Y)</source>
        <translation>La&amp;yout XML</translation>
    </message>
    <message>
        <source>String XML(&amp;T)</source>
        <translation>S&amp;tring XML</translation>
    </message>
    <message>
        <source>レイアウト XML(&amp;L)</source>
        <translation>&amp;Layout XML</translation>
    </message>
    <message>
        <source>String XML(&amp;S)</source>
        <translation>&amp;String XML</translation>
    </message>
    <message>
        <source>接頭辞(&amp;P)</source>
        <extracomment>Text put in front of every new resource name.</extracomment>
        <translation>&amp;Prefix</translation>
    </message>
    <message>
        <source>接尾辞(&amp;U)</source>
        <extracomment>Text put after every new resource name.</extracomment>
        <translation>S&amp;uffix</translation>
    </message>
    <message>
        <source>Tessaly, Version %1</source>
        <extracomment>%1: the program&apos;s version, filled in when the box opens.</extracomment>
        <translation>Tessaly, Version %1</translation>
    </message>
</context>
<context>
    <name>ListFindBar</name>
    <message>
        <source>検索</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>名前または値で絞り込み</source>
        <translation>Filter by name or value</translation>
    </message>
</context>
<context>
    <name>MenuTemplate</name>
    <message>
        <source>解析(&amp;X)</source>
        <extracomment>Converts the layout: reads it and lists its hardcoded strings.</extracomment>
        <translation>&amp;Parse</translation>
    </message>
    <message>
        <source>値から名前を付ける(&amp;N)</source>
        <translation>&amp;Name from values</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>フォルダー(&amp;D)</source>
        <translation>Fol&amp;der</translation>
    </message>
    <message>
        <source>元のまま(&amp;O)</source>
        <extracomment>Line ending: each file keeps the one it has.</extracomment>
        <translation>&amp;Keep each file&apos;s own</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <extracomment>Import method: the layout is read from the file named in the window.</extracomment>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>クリップボード(&amp;C)</source>
        <translation>&amp;Clipboard</translation>
    </message>
    <message>
        <source>CR+LF(&amp;C)</source>
        <translation>&amp;CR+LF</translation>
    </message>
    <message>
        <source>LF(&amp;L)</source>
        <translation>&amp;LF</translation>
    </message>
    <message>
        <source>CR(&amp;R)</source>
        <translation>C&amp;R</translation>
    </message>
    <message>
        <source>取込み方法(&amp;I)</source>
        <extracomment>Submenu: where the layout to convert comes from (clipboard, file, res folder).</extracomment>
        <translation>&amp;Import from</translation>
    </message>
    <message>
        <source>改行コード(&amp;L)</source>
        <translation>&amp;Line ending</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>検索(&amp;F)</source>
        <extracomment>Opens the field that shows only the list&apos;s rows whose name or value contain a text.</extracomment>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>この行だけ別の名前にする(&amp;O)</source>
        <extracomment>Gives the selected row a new name of its own, so that it no longer shares its resource with the other rows of the same text.</extracomment>
        <translation>Give this row its &amp;own name</translation>
    </message>
    <message>
        <source>編集(&amp;D)</source>
        <translation>E&amp;dit</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>保存しない(&amp;N)</source>
        <translation>&amp;Don&apos;t Save</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>ファイルを読み取る権限がありません。</source>
        <translation>No permission to read the file.</translation>
    </message>
    <message>
        <source>ファイルの読み込み中にエラーが発生しました。</source>
        <translation>An error occurred while reading the file.</translation>
    </message>
    <message>
        <source>UTF-16 ビッグエンディアン（FE FF で始まるファイル）には対応していません。</source>
        <translation>UTF-16 big-endian (a file starting with FE FF) is not supported.</translation>
    </message>
    <message>
        <source>UTF-8 として正しくないバイトが含まれています。</source>
        <translation>The file contains bytes that are not valid UTF-8.</translation>
    </message>
    <message>
        <source>UTF-16 として正しくないデータが含まれています。</source>
        <translation>The file contains data that is not valid UTF-16.</translation>
    </message>
    <message>
        <source>通常のファイルではありません（名前付きパイプ、デバイスなど）。</source>
        <translation>Not a regular file (a named pipe, a device, …).</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%L1 バイト）。読み込めるのは %L2 バイト（64 MiB）までです。</source>
        <translation>The file is too large (%L1 bytes). Files up to %L2 bytes (64 MiB) can be read.</translation>
    </message>
    <message>
        <source>UTF-32 のファイルには対応していません。</source>
        <translation>UTF-32 files are not supported.</translation>
    </message>
    <message>
        <source>XML で使えない文字 U+0000（NUL）が含まれています。</source>
        <translation>The file contains U+0000 (NUL), which XML does not allow.</translation>
    </message>
    <message>
        <source>ほかのプログラムがファイルを開いているため、読み取れません。</source>
        <translation>Another program has the file open, so it cannot be read.</translation>
    </message>
    <message>
        <source>ファイルを開けません。</source>
        <translation>Cannot open the file.</translation>
    </message>
    <message>
        <source>ファイルまたはフォルダーに書き込む権限がありません。</source>
        <translation>No permission to write to the file or its folder.</translation>
    </message>
    <message>
        <source>書き込み中にエラーが発生しました。ディスクの空き容量を確認してください。</source>
        <translation>An error occurred while writing. Check the free space on the disk.</translation>
    </message>
    <message>
        <source>元の内容を控えとして読み込めません。</source>
        <translation>Cannot read the old content to keep a copy of it.</translation>
    </message>
    <message>
        <source>ほかのプログラムがファイルを開いているため、書き込めません。そのプログラムでファイルを閉じてから保存してください。</source>
        <translation>Another program has the file open, so it cannot be written. Close the file in that program, then save.</translation>
    </message>
    <message>
        <source>読み取り専用のファイルです。読み取り専用の属性を外してから保存してください。</source>
        <translation>The file is read-only. Clear its read-only attribute, then save.</translation>
    </message>
    <message>
        <source>ファイルを書き込み用に開けません。</source>
        <translation>Cannot open the file for writing.</translation>
    </message>
    <message>
        <source>
（%1）</source>
        <translation>
(%1)</translation>
    </message>
    <message>
        <source>リソース名として使えない名前です。英字・数字・「_」・「.」だけを使い、数字や「.」で始めず、Java の予約語にしないでください。</source>
        <translation>Not a valid resource name. Use only letters, digits, &quot;_&quot; and &quot;.&quot;; do not start with a digit or &quot;.&quot; or use a Java keyword.</translation>
    </message>
    <message>
        <source>ほかの行でも別の値に使われている名前です。ビルドでリソースの重複エラーになります。</source>
        <translation>Another row uses this name for a different value. The build fails with a duplicate resource error.</translation>
    </message>
    <message>
        <source>String XMLに別の値で定義済みの名前です。ビルドでリソースの重複エラーになります。</source>
        <translation>The String XML already defines this name with a different value. The build fails with a duplicate resource error.</translation>
    </message>
    <message>
        <source>仮の名前です。「値から名前を付ける」（Ctrl+R）で値から名前を付けるか、名前を入力してください。</source>
        <translation>Placeholder name. Use &quot;Name from values&quot; (Ctrl+R) or type a name.</translation>
    </message>
    <message>
        <source>
仮の名前のまま保存すると、Android のビルドが失敗します。</source>
        <translation>
Saved with its placeholder name, the Android build fails.</translation>
    </message>
    <message numerus="yes">
        <source>要確認 %n</source>
        <extracomment>In the list&apos;s tab: rows whose names need attention.</extracomment>
        <translation>
            <numerusform>%n to check</numerusform>
            <numerusform>%n to check</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>仮の名前 %n</source>
        <extracomment>In the list&apos;s tab: rows still carrying their placeholder name.</extracomment>
        <translation>
            <numerusform>%n placeholder</numerusform>
            <numerusform>%n placeholders</numerusform>
        </translation>
    </message>
    <message>
        <source>・</source>
        <extracomment>Separates the counts in the list&apos;s tab.</extracomment>
        <translation> · </translation>
    </message>
    <message numerus="yes">
        <source>要確認の名前が %n 行</source>
        <translation>
            <numerusform>%n row has a name to check</numerusform>
            <numerusform>%n rows have names to check</numerusform>
        </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message numerus="yes">
        <source>仮の名前のままの行が %n 行</source>
        <translation>
            <numerusform>%n row still has its placeholder</numerusform>
            <numerusform>%n rows still have their placeholders</numerusform>
        </translation>
    </message>
    <message>
        <source>あります</source>
        <extracomment>Ends the sentence that counts the marked rows (&quot;… rows need attention&quot;).</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>リソース名として使えない名前</source>
        <translation>not a valid resource name</translation>
    </message>
    <message>
        <source>ほかの行で別の値に使われている名前</source>
        <translation>name used by another row for a different value</translation>
    </message>
    <message>
        <source>String XMLに別の値で定義済みの名前</source>
        <translation>name the String XML defines with a different value</translation>
    </message>
    <message>
        <source>
・%1：%2 行</source>
        <translation>
• %1: %2 rows</translation>
    </message>
    <message>
        <source>
仮の名前には「値から名前を付ける」（Ctrl+R）で名前を付けられます。</source>
        <translation>
&quot;Name from values&quot; (Ctrl+R) names the placeholders.</translation>
    </message>
    <message>
        <source>
このまま保存すると、Android のビルドが失敗します。保存しますか？</source>
        <translation>
Saved like this, the Android build fails. Save anyway?</translation>
    </message>
    <message>
        <source>
仮の名前のまま保存しますか？</source>
        <translation>
Save with placeholder names?</translation>
    </message>
    <message>
        <source>閉じる前に</source>
        <translation>Save them before closing? </translation>
    </message>
    <message>
        <source>解析し直す前に</source>
        <translation>Save them before parsing again? </translation>
    </message>
    <message>
        <source>一覧の変更を保存していません
</source>
        <translation>The list has unsaved changes
</translation>
    </message>
    <message>
        <source>保存しますか？保存しないと、解析または保存の後に一覧で行った変更は失われます。</source>
        <translation>Without saving, the changes made in the list since Parse or Save are lost.</translation>
    </message>
    <message>
        <source>整形式の XML ではありません（%1 行 %2 列）。</source>
        <translation>Not well-formed XML (line %1, column %2).</translation>
    </message>
    <message>
        <source>&lt;/resources&gt; がないため、新しい項目を入れる場所がありません。</source>
        <translation>No &lt;/resources&gt;, so there is no place for new entries.</translation>
    </message>
    <message>
        <source>読み込んだ後で、ほかのプログラムがファイルを変更しています。</source>
        <translation>Another program changed the file after it was read.</translation>
    </message>
    <message>
        <source>新しい内容になったファイル：
</source>
        <translation>Files with their new content:
</translation>
    </message>
    <message>
        <source>変更していないファイル：
</source>
        <translation>Files not changed:
</translation>
    </message>
    <message>
        <source>
元に戻せなかったファイルの元の内容は次のファイルにあります：
</source>
        <translation>
The old content of the file that could not be restored is in:
</translation>
    </message>
    <message>
        <source>ファイルを保存できません</source>
        <translation>Cannot save the file</translation>
    </message>
    <message>
        <source>解析の後で、ほかのプログラムがファイルを変更しています
</source>
        <translation>Another program changed these files after Parse
</translation>
    </message>
    <message>
        <source>
保存すると、その変更は失われます。上書きしますか？</source>
        <translation>
Saving loses those changes. Overwrite?</translation>
    </message>
    <message>
        <source>一覧は次のファイルから解析したものです
</source>
        <translation>The list was parsed from
</translation>
    </message>
    <message>
        <source>文字列リソースになっていない文字列 &quot;%1&quot;</source>
        <extracomment>In English, the words of Android lint&apos;s own report.</extracomment>
        <translation>Hardcoded string &quot;%1&quot;, should use @string resource</translation>
    </message>
    <message>
        <source>文書型で宣言された実体を使っているため変換しない文字列 &quot;%1&quot;</source>
        <translation>String &quot;%1&quot; left as it is: it uses an entity declared in the document type</translation>
    </message>
    <message>
        <source>次の文字列は、レイアウトの文書型（DOCTYPE）で宣言された実体を使っているため、変換せずにそのまま残しました。
</source>
        <translation>These strings use entities declared in the layout&apos;s document type (DOCTYPE), so they were left as they are.
</translation>
    </message>
    <message>
        <source>%1 に別の値で定義済みの名前です。ビルドでリソースの重複エラーになるか、ビルドの種類や言語によって別の文字列が表示されます。</source>
        <translation>%1 already defines this name with a different value. The build fails with a duplicate resource error, or shows another string in some build variants or languages.</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <extracomment>The tab of the name/value list.</extracomment>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>編集(&amp;E)（%1）</source>
        <extracomment>The tab of the name/value list with its counts.</extracomment>
        <translation>&amp;Edit (%1)</translation>
    </message>
    <message>
        <source>変換(&amp;C)（変換する文字列なし）</source>
        <extracomment>The tab of the converted layouts and strings.xml.</extracomment>
        <translation>&amp;Convert (no strings to convert)</translation>
    </message>
    <message>
        <source>変換(&amp;C)</source>
        <translation>&amp;Convert</translation>
    </message>
    <message>
        <source>
入力欄には別のファイルが指定されています
</source>
        <translation>
but the fields name other files
</translation>
    </message>
    <message>
        <source>
保存すると、解析したファイルに書き込みます（入力欄のファイルには書き込みません）。保存しますか？</source>
        <translation>
Save writes into the files the list was parsed from, not into those in the fields. Save?</translation>
    </message>
    <message>
        <source>パスが長すぎます。短いパスのフォルダーに移してから、もう一度お試しください。</source>
        <translation>The path is too long. Move the files to a folder with a shorter path and try again.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りません。空き容量を増やしてから保存してください。</source>
        <translation>The disk is full. Free some space, then save again.</translation>
    </message>
    <message>
        <source>書き込み中にエラーが発生しました。</source>
        <translation>An error occurred while writing.</translation>
    </message>
    <message>
        <source>
元の内容にも新しい内容にも戻せず、次のファイルがなくなっています：
  %1
元の内容：
  %2
新しい内容：
  %3</source>
        <translation>
Neither the old nor the new content could be put back; this file is missing:
  %1
Old content:
  %2
New content:
  %3</translation>
    </message>
    <message>
        <source>整形式の XML ではないため、lint の設定として読めません。</source>
        <translation>not well-formed XML: its lint settings cannot be read</translation>
    </message>
    <message>
        <source>%1 の値を読めません。ほかのフォルダーのモジュールや res フォルダーを見落とすことがあります。</source>
        <translation>cannot read the value of %1: modules or res folders in other folders may be missed</translation>
    </message>
    <message>
        <source>リソース ID を受け取る形がなく、getString に Context が必要です</source>
        <translation>the call takes no resource id, and getString would need a Context</translation>
    </message>
    <message>
        <source>文字列テンプレートですが、この呼び出しは書式の引数を受け取りません</source>
        <translation>a string template, and the call takes no format arguments</translation>
    </message>
    <message>
        <source>連結した文字列で、実行時に作られます</source>
        <translation>a concatenation, made at run time</translation>
    </message>
    <message>
        <source>文字列に呼び出しが続くため、リソース ID を受け取る形にできません</source>
        <translation>a call follows the text, which the resource id form cannot take</translation>
    </message>
    <message>
        <source>stringResource を呼べる Composable の中か確かめられません</source>
        <translation>not known to be in composable scope, where stringResource can be called</translation>
    </message>
    <message>
        <source>Kotlin または Java として読めないため、このファイルの文字列は変換しません</source>
        <translation>not read as Kotlin or Java without error: no text of this file is converted</translation>
    </message>
    <message>
        <source>変換しない文字列 &quot;%1&quot;（モジュールの namespace がわからず、R クラスを参照できません）</source>
        <translation>Hardcoded string &quot;%1&quot; left as it is: the module&apos;s namespace, and so its R class, is not known</translation>
    </message>
    <message>
        <source>変換しない文字列 &quot;%1&quot;（%2）</source>
        <translation>Hardcoded string &quot;%1&quot; left as it is: %2</translation>
    </message>
    <message>
        <source>クリップボード</source>
        <extracomment>Where a row&apos;s text comes from when it was parsed from the clipboard, before &quot;:line&quot;.</extracomment>
        <translation>Clipboard</translation>
    </message>
</context>
<context>
    <name>RowsModel</name>
    <message>
        <source>ファイル</source>
        <extracomment>Header of folder mode&apos;s column of layout files.</extracomment>
        <translation>File</translation>
    </message>
    <message>
        <source>名前</source>
        <extracomment>Header of the column of resource names.</extracomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>値</source>
        <extracomment>Header of the column of the texts (the resources&apos; values).</extracomment>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>バージョン情報 Tessaly(&amp;A)...</source>
        <translation>&amp;About Tessaly...</translation>
    </message>
</context>
<context>
    <name>TessalyDlg</name>
    <message>
        <source>Stringリソース</source>
        <translation>String resources</translation>
    </message>
    <message>
        <source>Stringリソース生成オプション</source>
        <translation>New names</translation>
    </message>
    <message>
        <source>終了の確認</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>解析の確認</source>
        <translation>Parse</translation>
    </message>
    <message>
        <source> — 保存しました</source>
        <translation> — saved</translation>
    </message>
    <message>
        <source>ファイルなしエラー</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>ファイル読み込みエラー</source>
        <translation>Read error</translation>
    </message>
    <message>
        <source>ファイル保存エラー</source>
        <translation>Save error</translation>
    </message>
    <message>
        <source>ファイル指定エラー</source>
        <translation>Wrong files</translation>
    </message>
    <message>
        <source>ファイル内容の警告</source>
        <translation>File content warning</translation>
    </message>
    <message>
        <source>ファイル変更の確認</source>
        <translation>Files changed</translation>
    </message>
    <message>
        <source>メモリ不足</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>ファイル上書きの確認</source>
        <translation>Overwrite files</translation>
    </message>
    <message>
        <source>リソース名の確認</source>
        <translation>Check resource names</translation>
    </message>
    <message>
        <source>どちらのファイルも変更していません。</source>
        <translation>Neither file was changed.</translation>
    </message>
    <message>
        <source>レイアウト XML</source>
        <translation>the layout XML</translation>
    </message>
    <message>
        <source>String XML</source>
        <translation>the String XML</translation>
    </message>
    <message>
        <source>メモリが足りないため、%1を中止しました。
</source>
        <translation>Not enough memory: %1 was stopped.
</translation>
    </message>
    <message>
        <source>どのファイルも変更していません。</source>
        <translation>No file was changed.</translation>
    </message>
    <message>
        <source>解析</source>
        <translation>Parse</translation>
    </message>
    <message>
        <source>クリップボードのレイアウトを読み込めません</source>
        <translation>Cannot read the layout from the clipboard</translation>
    </message>
    <message>
        <source>%1を読み込めません
%2</source>
        <translation>Cannot read %1
%2</translation>
    </message>
    <message>
        <source>String XMLに &lt;/resources&gt; がありません
</source>
        <translation>The String XML has no &lt;/resources&gt;
</translation>
    </message>
    <message>
        <source>
新しい項目を入れる場所がないため、このファイルには保存できません（保存すると元の内容が失われます）。</source>
        <translation>
There is no place for new entries, so it cannot be saved (saving would lose its content).</translation>
    </message>
    <message>
        <source>%1を読み込めません</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>レイアウト XMLと String XMLに同じファイルが指定されています
</source>
        <translation>The layout XML and the String XML name the same file
</translation>
    </message>
    <message>
        <source>
別々のファイルを指定してください。</source>
        <translation>
Name two different files.</translation>
    </message>
    <message>
        <source>
レイアウト XMLは、クリップボードから解析したレイアウトの変換結果だけになります。</source>
        <translation>
The layout XML will hold only the converted layout from the clipboard.</translation>
    </message>
    <message>
        <source>
String XMLは、空の strings.xml に新しい項目だけを入れた内容になります。</source>
        <translation>
The String XML will hold only the new entries, in an empty strings.xml.</translation>
    </message>
    <message>
        <source>次のファイルの今の内容は、すべて失われます</source>
        <translation>The current content of these files will be lost</translation>
    </message>
    <message>
        <source>
上書きしますか？</source>
        <translation>
Overwrite?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>String XMLに &lt;/resources&gt; がないため保存できません
</source>
        <translation>Cannot save: the String XML has no &lt;/resources&gt;
</translation>
    </message>
    <message>
        <source>変換結果の更新</source>
        <translation>Updating the results</translation>
    </message>
    <message>
        <source>名前付け</source>
        <translation>Naming</translation>
    </message>
    <message>
        <source>res フォルダーが見つかりません
</source>
        <translation>No res folder found
</translation>
    </message>
    <message>
        <source>
layout で始まるフォルダーのある res フォルダーか、その上のモジュールのフォルダーを指定してください。</source>
        <translation>
Name a res folder with a folder whose name starts with layout, or the module folder above it.</translation>
    </message>
    <message>
        <source>res フォルダーが複数あります
</source>
        <translation>More than one res folder
</translation>
    </message>
    <message>
        <source>
どれか一つの res フォルダーを指定してください。</source>
        <translation>
Name one res folder.</translation>
    </message>
    <message>
        <source>ファイルを読み込めません</source>
        <translation>Cannot read files</translation>
    </message>
    <message>
        <source>
この res フォルダーのファイルは、どれも変換していません。</source>
        <translation>
No file of this res folder was converted.</translation>
    </message>
    <message>
        <source>表示するレイアウト(&amp;W)</source>
        <translation>Sho&amp;w layout</translation>
    </message>
    <message>
        <source>%1（変換結果）</source>
        <extracomment>The accessible name of a result pane: %1 the caption of its file, &quot;Layout XML&quot;.</extracomment>
        <translation>%1 (result)</translation>
    </message>
    <message>
        <source>クリップボード</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>、</source>
        <extracomment>Between the layout file and the strings file the list was parsed from.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>ほかの String XMLを読み込めません</source>
        <translation>Cannot read the other String XML files</translation>
    </message>
    <message>
        <source>
既存の項目がどのビルドと言語でも同じ文字列か、新しい名前がほかと重ならないかを確かめられないため、変換していません。</source>
        <translation>
Nothing was converted: without them, it cannot be checked that existing entries hold the same text in every build variant and language, nor that new names clash with none.</translation>
    </message>
    <message>
        <source>%1が見つかりません</source>
        <translation>Cannot find %1</translation>
    </message>
    <message>
        <source>一覧はクリップボードから解析したものです
</source>
        <translation>The list was parsed from the clipboard
</translation>
    </message>
    <message>
        <source>取込み方法が違うため、保存していません。今の取込み方法で解析してから保存してください。</source>
        <translation>Not saved: the import method has changed since. Parse with the current import method, then save.</translation>
    </message>
    <message>
        <source>（空欄）</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>保存先の確認</source>
        <translation>Confirm Save</translation>
    </message>
    <message>
        <source>レイアウトを指定して解析 (F5) すると、変換する文字列がここに並びます。</source>
        <translation>Name a layout and parse it (F5): the texts to convert are listed here.</translation>
    </message>
    <message>
        <source>解析 (F5) すると、変換したレイアウトがここに表示されます。</source>
        <translation>Parse (F5) shows the converted layout here.</translation>
    </message>
    <message>
        <source> — 変更なし</source>
        <extracomment>In the title after a Save that found every file already holding what it would write.</extracomment>
        <translation> — nothing to save</translation>
    </message>
    <message>
        <source>変換する文字列はありません。</source>
        <translation>No texts to convert.</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>TessalyFileModeDlg</name>
    <message>
        <source>%1を選択</source>
        <translation>Choose %1</translation>
    </message>
    <message>
        <source>res フォルダー、または res フォルダーを 1 つだけ含むモジュールのフォルダー</source>
        <translation>A res folder, or a module folder with exactly one res folder</translation>
    </message>
    <message>
        <source>res フォルダーを選択してください</source>
        <translation>Choose the res folder</translation>
    </message>
    <message>
        <source>レイアウトXMLを選択してください</source>
        <translation>Choose the layout XML</translation>
    </message>
    <message>
        <source>stringリソースを選択してください</source>
        <translation>Choose the String XML</translation>
    </message>
    <message>
        <source>res フォルダー(&amp;R)</source>
        <translation>&amp;res folder</translation>
    </message>
    <message>
        <source>レイアウト XML(&amp;L)</source>
        <translation>&amp;Layout XML</translation>
    </message>
    <message>
        <source>res フォルダーをドロップするか、パスを入力</source>
        <translation>Drop a res folder here, or type its path</translation>
    </message>
    <message>
        <source>変換するレイアウト XMLをドロップするか、パスを入力</source>
        <translation>Drop the layout XML to convert here, or type its path</translation>
    </message>
    <message>
        <source>新しい項目を追加する strings.xml</source>
        <translation>The strings.xml the new entries go into</translation>
    </message>
</context>
<context>
    <name>UnitReading</name>
    <message>
        <source>（%1）</source>
        <extracomment>The system&apos;s own words after the reason a file could not be read.</extracomment>
        <translation> (%1)</translation>
    </message>
</context>
</TS>
