#include "status_notifier_item.h"

#include <QCoreApplication>
#include <QImage>
#include <QtEndian>

namespace corvane {

StatusNotifierItem::StatusNotifierItem(QDBusObjectPath menuPath, QObject* parent)
    : QObject(parent)
    , m_menuPath(std::move(menuPath))
{
    registerTrayDBusTypes();
}

QString StatusNotifierItem::id() const
{
    return QCoreApplication::applicationName();
}

void StatusNotifierItem::setIcon(const QIcon& icon)
{
    m_pixmaps = pixmapsOf(icon);
    emit NewIcon();
}

void StatusNotifierItem::setToolTip(const QString& text)
{
    m_toolTip = text;
    emit NewToolTip();
}

SniImageList StatusNotifierItem::pixmapsOf(const QIcon& icon)
{
    SniImageList out;
    for (int side : {16, 22, 32, 48, 64}) {
        const QImage image = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        SniImage picture{image.width(), image.height(), {}};
        picture.pixels.resize(qsizetype(image.width()) * image.height() * 4);
        auto* to = reinterpret_cast<quint32*>(picture.pixels.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* from = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                *to++ = qToBigEndian(from[x]);
        }
        out.append(picture);
    }
    return out;
}

void StatusNotifierItem::Activate(int, int) {}
void StatusNotifierItem::SecondaryActivate(int, int) {}
void StatusNotifierItem::ContextMenu(int, int) {}
void StatusNotifierItem::Scroll(int, const QString&) {}

}  // namespace corvane
