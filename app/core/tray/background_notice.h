#pragma once

#include "platform/window_manager.h"

#include <QObject>
#include <QString>

#include <functional>

namespace corvane {

// The first time the window hides in a run, tells the user that Corvane keeps running and how
// to get the window back (and, where no tray icon shows, how to quit); later hides say nothing.
class BackgroundNotice : public QObject {
    Q_OBJECT
public:
    using Post = std::function<void(const QString& title, const QString& body)>;

    static const QString kTitle;
    static const QString kBody;  // with the tray icon shown
    static const QString kBodyWithoutTray;

    // `trayShown`: whether the tray icon shows at the moment the window hides.
    BackgroundNotice(WindowManager& windows, Post post, std::function<bool()> trayShown, QObject* parent = nullptr);

private:
    Post m_post;
    std::function<bool()> m_trayShown;
    bool m_told = false;
};

}  // namespace corvane
