#pragma once

#include "platform/window_manager.h"

#include <QObject>
#include <QString>

#include <functional>

namespace corvane {

// The first time the window hides in a run, tells the user that Corvane keeps running and how
// to get the window back; later hides say nothing.
class BackgroundNotice : public QObject {
    Q_OBJECT
public:
    using Post = std::function<void(const QString& title, const QString& body)>;

    static const QString kTitle;
    static const QString kBody;

    BackgroundNotice(WindowManager& windows, Post post, QObject* parent = nullptr);

private:
    Post m_post;
    bool m_told = false;
};

}  // namespace corvane
