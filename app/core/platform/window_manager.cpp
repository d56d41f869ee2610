/*
 * Controls one attached window and intercepts its close requests through an event filter. While
 * prevent-close is on, a Close event is swallowed and passed to the listeners;
 * BackgroundCloseGuard answers it by calling hide(), which emits hidden(). The window is not
 * owned: a QPointer tracks it, so the methods do nothing to it once it is gone.
 */
#include "window_manager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace corvane {

WindowManager& WindowManager::instance()
{
    static auto* windows = new WindowManager;
    return *windows;
}

WindowManager::WindowManager(QObject* parent)
    : QObject(parent)
{
}

WindowManager::~WindowManager()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void WindowManager::attach(QWindow* window)
{
    // The filter leaves the old window first, so only the current one is watched. Passing null
    // just detaches.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

void WindowManager::addListener(WindowListener* listener)
{
    if (!m_listeners.contains(listener))
        m_listeners.append(listener);
}

void WindowManager::adoptListener(std::unique_ptr<WindowListener> listener)
{
    // Registered before the move, which leaves `listener` null. The list holds plain pointers;
    // m_owned keeps this one alive.
    addListener(listener.get());
    m_owned.push_back(std::move(listener));
}

void WindowManager::removeListener(WindowListener* listener)
{
    m_listeners.removeAll(listener);
}

void WindowManager::waitUntilReadyToShow(std::function<void()> ready)
{
    // The window is checked when the timer fires, so attach() may come after this call. Without a
    // window by then, `ready` is dropped; if the manager dies first, the timer is cancelled.
    QTimer::singleShot(0, this, [this, ready = std::move(ready)] {
        if (m_window)
            ready();
    });
}

void WindowManager::show()
{
    if (!m_window)
        return;
    // A minimised window counts as visible, and show() alone leaves it minimised.
    const Qt::WindowStates states = m_window->windowStates();
    if (states & Qt::WindowMinimized)
        m_window->setWindowStates(states & ~Qt::WindowMinimized);
    // Back from hidden: keep a maximised window maximised.
    if (states & Qt::WindowMaximized)
        m_window->showMaximized();
    else
        m_window->show();
}

void WindowManager::hide()
{
    // Leaving early for a window already hidden keeps hidden() to real changes.
    if (!m_window || !m_window->isVisible())
        return;
    m_window->hide();
    emit hidden();
}

void WindowManager::destroy()
{
    if (m_window) {
        // With the filter gone, the close below reaches the window without passing through the
        // listeners.
        m_window->removeEventFilter(this);
        m_window->close();
    }
    emit windowDestroyed();
}

void WindowManager::focus()
{
    if (!m_window)
        return;
    m_window->raise();
    m_window->requestActivate();
}

void WindowManager::maximize()
{
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() | Qt::WindowMaximized);
}

bool WindowManager::isVisible() const
{
    return m_window && m_window->isVisible();
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Close && m_preventClose) {
        // Ignoring the event refuses the close, and returning true below keeps it from the
        // window's own handler.
        event->ignore();
        const auto listeners = m_listeners;  // a listener may remove itself
        for (WindowListener* listener : listeners)
            listener->onWindowClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

BackgroundCloseGuard::BackgroundCloseGuard(WindowManager& windows)
    : m_windows(windows)
{
}

void BackgroundCloseGuard::onWindowClose()
{
    // Asked again because a listener called earlier in the same round may have switched
    // interception off.
    if (m_windows.isPreventClose())
        m_windows.hide();
}

}  // namespace corvane
