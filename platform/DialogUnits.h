// Dialog units: positions and sizes of dialog templates are given in units of the dialog font,
// a quarter of its average character width across and an eighth of its height down, so that a
// window keeps its proportions whatever font it is shown with.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

namespace tessaly::platform {

// a × b / c rounded to the nearest integer, halves away from zero, computed without overflow;
// -1 when c is 0. This is the rounding that turns dialog units into pixels.
int MulDiv(int a, int b, int c);

// The font a template names, with Japanese-capable fallbacks for machines that lack it.
QFont DialogFont(const QString& face, int pointSize);

class DialogBaseUnits {
public:
    DialogBaseUnits() = default;
    DialogBaseUnits(int x, int y) : m_x(x), m_y(y) {}

    // Base units of `font`: the average width of the 52 Latin letters, halved and rounded as
    // integers, across; the font's full height down.
    static DialogBaseUnits FromFont(const QFont& font);
    // The same from the two measurements: the width of the 52 letters and the font height.
    static DialogBaseUnits FromMetrics(int lettersWidth, int height);

    int x() const { return m_x; }
    int y() const { return m_y; }

    int MapX(int dialogUnits) const { return MulDiv(dialogUnits, m_x, 4); }
    int MapY(int dialogUnits) const { return MulDiv(dialogUnits, m_y, 8); }

    // A rectangle given by its edges (left, top, right, bottom) in dialog units; each edge is
    // converted on its own, so the pixel width is the difference of the converted edges.
    QRect MapDialogRect(int left, int top, int right, int bottom) const;
    // A control's rectangle as a template gives it: position and size each converted on its own.
    QRect MapControlRect(int x, int y, int cx, int cy) const;
    QSize MapSize(int cx, int cy) const { return {MapX(cx), MapY(cy)}; }

    friend bool operator==(const DialogBaseUnits&, const DialogBaseUnits&) = default;

private:
    int m_x = 0;
    int m_y = 0;
};

}  // namespace tessaly::platform
