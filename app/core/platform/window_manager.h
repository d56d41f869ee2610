#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

namespace corvane {

// Told when the user asks to close the window while close interception is on.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void onWindowClose() = 0;
};

// The desktop window the App draws into: close interception, show, hide, focus, maximise.
class WindowManager : public QObject {
    Q_OBJECT
public:
    explicit WindowManager(QObject* parent = nullptr);
    ~WindowManager() override;

    void attach(QWindow* window);
    QWindow* window() const { return m_window; }

    // With prevent-close on, a close request goes to the listeners and the window stays.
    void setPreventClose(bool on) { m_preventClose = on; }
    bool isPreventClose() const { return m_preventClose; }
    void addListener(WindowListener* listener);
    void removeListener(WindowListener* listener);
    // Adds a listener that lives as long as this manager.
    void adoptListener(std::unique_ptr<WindowListener> listener);

    // Runs `ready` from the event loop once the window is attached and the loop is running.
    void waitUntilReadyToShow(std::function<void()> ready);

    void show();
    void hide();
    void focus();
    void maximize();
    bool isVisible() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
    bool m_preventClose = false;
    QList<WindowListener*> m_listeners;
    std::vector<std::unique_ptr<WindowListener>> m_owned;
};

// Closing the window hides it, so the application keeps running in the background. While
// nothing can bring the window back (no tray yet), a close quits instead, so the user can
// always end the application.
class BackgroundCloseGuard final : public WindowListener {
public:
    BackgroundCloseGuard(WindowManager& windows, std::function<bool()> canRunInBackground);
    void onWindowClose() override;

private:
    WindowManager& m_windows;
    std::function<bool()> m_canRunInBackground;
};

}  // namespace corvane
