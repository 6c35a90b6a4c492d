/*
 * Measures a dialog font into two base units and scales dialog coordinates to pixels with them.
 * Both rectangle mappings go through MulDiv, so they share one rounding rule. They differ in
 * whether a size is converted itself or taken between converted edges.
 */
#include "platform/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

#include <cstdint>

namespace tessaly::platform {

int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t divisor = c;
    // With the sign moved into the product, the rounding below has just one sign to look at.
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const std::int64_t half = divisor / 2;
    // Division truncates toward zero, so half is added on the product's side: 7 × 6 / 4 gives 44 /
    // 4 = 11, and -7 gives -44 / 4 = -11.
    const std::int64_t rounded =
        product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    if (rounded > INT32_MAX || rounded < INT32_MIN) {
        return -1;
    }
    return static_cast<int>(rounded);
}

QFont DialogFont(const QString& face, int pointSize) {
    QFont font;
    // The named face first; where it is missing, a Japanese face whose Latin letters are measured
    // together with the Japanese texts, so the dialog units fit what is drawn.
    font.setFamilies({face, QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                      QStringLiteral("Source Han Sans JP"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("IPAGothic"), QStringLiteral("VL PGothic"),
                      QStringLiteral("TakaoPGothic"), QStringLiteral("Droid Sans Fallback")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

DialogBaseUnits DialogBaseUnits::FromFont(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return FromMetrics(width, metrics.height());
}

DialogBaseUnits DialogBaseUnits::FromMetrics(int lettersWidth, int height) {
    // A width of 338 gives 13, then 14 / 2 = 7.
    return {(lettersWidth / 26 + 1) / 2, height};
}

QRect DialogBaseUnits::MapDialogRect(int left, int top, int right, int bottom) const {
    const int l = MapX(left);
    const int t = MapY(top);
    // With a base of 6, edges 1 and 2 land on 2 and 3, a width of 1, where MapControlRect makes a
    // size of 1 two pixels wide.
    return {QPoint(l, t), QSize(MapX(right) - l, MapY(bottom) - t)};
}

QRect DialogBaseUnits::MapControlRect(int x, int y, int cx, int cy) const {
    return {MapX(x), MapY(y), MapX(cx), MapY(cy)};
}

}  // namespace tessaly::platform
