#include "login_view_model.h"

#include "login_backend.h"
#include "routing/router.h"

namespace corvane {

namespace {

QString normalisedEmail(const QString& typed)
{
    return typed.trimmed().toLower();
}

}  // namespace

LoginViewModel::LoginViewModel(QObject* parent)
    : LoginViewModel(AppServices::current(), parent)
{
}

LoginViewModel::LoginViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_backend(services.login)
    , m_router(services.router)
{
}

void LoginViewModel::setEmail(const QString& email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit changed();
}

void LoginViewModel::setCode(const QString& code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit changed();
}

void LoginViewModel::setBusy(bool busy, const QString& error)
{
    m_busy = busy;
    m_error = error;
    emit changed();
}

void LoginViewModel::fail(std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const LoginRejected& rejected) {
        text = rejected.message();
    } catch (...) {
        text = QStringLiteral("Error: ") + errorText(std::current_exception());
    }
    setBusy(false, text);
}

void LoginViewModel::requestCode()
{
    if (m_busy || !m_backend)
        return;
    const QString email = normalisedEmail(m_email);
    if (!email.contains(u'@')) {
        m_error = QStringLiteral("Enter a valid email address");
        emit changed();
        return;
    }
    setBusy(true);
    m_backend->requestCode(email).withOwner(this).start(
        this,
        [this] {
            m_step = CodeStep;
            setBusy(false);
            emit entrance();
        },
        [this](std::exception_ptr e) { fail(e); });
}

void LoginViewModel::verifyCode()
{
    if (m_busy || !m_backend)
        return;
    const QString email = normalisedEmail(m_email);
    const QString code = m_code.trimmed();
    if (code.size() != 6) {
        m_error = QStringLiteral("Enter the 6-digit code from your email");
        emit changed();
        return;
    }
    setBusy(true);
    // Busy stays on after success: the screen goes away with the navigation.
    m_backend->verify(email, code).withOwner(this).start(
        this,
        [this] {
            if (m_router)
                m_router->go(QStringLiteral("/tickets"));
        },
        [this](std::exception_ptr e) { fail(e); });
}

void LoginViewModel::back()
{
    m_step = EmailStep;
    m_error.clear();
    m_code.clear();
    emit changed();
    emit entrance();
}

}  // namespace corvane
