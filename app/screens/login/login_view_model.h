#pragma once

#include "ui/app_services.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class LoginBackend;
class Router;

// The sign-in screen: the e-mail step, the code step and their messages.
class LoginViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(bool codeStep READ codeStep NOTIFY stepChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString sentTo READ sentTo NOTIFY emailChanged)
    Q_PROPERTY(QString sentToHtml READ sentToHtml NOTIFY emailChanged)
public:
    enum Step { EmailStep = 0, CodeStep = 1 };
    Q_ENUM(Step)

    explicit LoginViewModel(QObject* parent = nullptr);
    // Signs in through `services.login`; navigates with `services.router`.
    LoginViewModel(const AppServices& services, QObject* parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString code() const { return m_code; }
    void setCode(const QString& code);
    int step() const { return m_step; }
    bool codeStep() const { return m_step == CodeStep; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    // The address as typed, trimmed (capitals kept), for the code step's text.
    QString sentTo() const { return m_email.trimmed(); }
    QString sentToHtml() const { return sentTo().toHtmlEscaped(); }

    Q_INVOKABLE void requestCode();
    Q_INVOKABLE void verifyCode();
    Q_INVOKABLE void back();

signals:
    void emailChanged();  // with sentTo
    void codeChanged();
    void stepChanged();
    void busyChanged();
    void errorChanged();
    // The step changed: the screen replays its entrance.
    void entrance();

private:
    void fail(std::exception_ptr error);
    void setBusy(bool busy, const QString& error = {});
    void setError(const QString& error);
    void setStep(Step step);

    LoginBackend* m_backend = nullptr;
    Router* m_router = nullptr;
    QString m_email;
    QString m_code;
    Step m_step = EmailStep;
    bool m_busy = false;
    QString m_error;
};

}  // namespace corvane
