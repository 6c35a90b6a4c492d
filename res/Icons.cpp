// The two icons, drawn in code on a 64 × 64 grid and rendered at each size the window system
// asks for, so that they stay sharp from the title bar to the About box.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

#include "res/Resources.h"

namespace tessaly::res {
namespace {

constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64, 128, 256};

// A sheet of paper with its top-right corner folded over.
QPainterPath Sheet(qreal left, qreal top, qreal right, qreal bottom, qreal fold) {
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(right - fold, top);
    path.lineTo(right, top + fold);
    path.lineTo(right, bottom);
    path.lineTo(left, bottom);
    path.closeSubpath();
    return path;
}

QPainterPath Fold(qreal right, qreal top, qreal fold) {
    QPainterPath path;
    path.moveTo(right - fold, top);
    path.lineTo(right - fold, top + fold);
    path.lineTo(right, top + fold);
    path.closeSubpath();
    return path;
}

// Icon 128: a page of text on a teal tile, with an orange name tag pinned to it.
void PaintApplication(QPainter& p) {
    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(0x23, 0xa8, 0x9e));
    tile.setColorAt(1, QColor(0x10, 0x6e, 0x69));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    p.setBrush(Qt::white);
    p.drawPath(Sheet(14, 9, 44, 55, 10));
    p.setBrush(QColor(0xc8, 0xd6, 0xd5));
    p.drawPath(Fold(44, 9, 10));

    p.setPen(QPen(QColor(0x7d, 0x92, 0x91), 3, Qt::SolidLine, Qt::RoundCap));
    for (const qreal y : {22.0, 30.0, 38.0}) {
        p.drawLine(QPointF(19, y), QPointF(y < 25 ? 31 : 38, y));
    }

    QPainterPath tag;
    tag.moveTo(31, 36);
    tag.lineTo(52, 36);
    tag.lineTo(59, 44.5);
    tag.lineTo(52, 53);
    tag.lineTo(31, 53);
    tag.closeSubpath();
    p.setPen(QPen(QColor(0x9a, 0x4a, 0x0c), 1.5));
    p.setBrush(QColor(0xf2, 0x8c, 0x28));
    p.drawPath(tag);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(51, 44.5), 2.6, 2.6);
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(35, 44.5), QPointF(44, 44.5));
}

// Icon 129: an XML file, a page marked with angle brackets.
void PaintXmlFile(QPainter& p) {
    p.setPen(QPen(QColor(0x5c, 0x6b, 0x7a), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(Sheet(10, 4, 52, 60, 13));
    p.setBrush(QColor(0xd5, 0xdd, 0xe5));
    p.drawPath(Fold(52, 4, 13));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2b, 0x6c, 0xb0));
    p.drawRoundedRect(QRectF(4, 27, 44, 22), 3, 3);

    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(17, 32), QPointF(11, 38), QPointF(17, 44)}));
    p.drawLine(QPointF(29, 31), QPointF(23, 45));
    p.drawPolyline(QPolygonF({QPointF(35, 32), QPointF(41, 38), QPointF(35, 44)}));
}

QIcon Render(const std::function<void(QPainter&)>& paint) {
    QIcon icon;
    for (const int size : kSizes) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 64.0, size / 64.0);
        paint(painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

QIcon LoadIcon(int id) {
    switch (id) {
        case IDR_MAINFRAME:
            return Render(PaintApplication);
        case IDI_XMLFILE:
            return Render(PaintXmlFile);
        default:
            return {};
    }
}

}  // namespace tessaly::res
