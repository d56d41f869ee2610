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
    emit emailChanged();
}

void LoginViewModel::setCode(const QString& code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit codeChanged();
}

void LoginViewModel::setBusy(bool busy, const QString& error)
{
    if (m_busy != busy) {
        m_busy = busy;
        emit busyChanged();
    }
    setError(error);
}

void LoginViewModel::setError(const QString& error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

void LoginViewModel::setStep(Step step)
{
    if (m_step == step)
        return;
    m_step = step;
    emit stepChanged();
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
        setError(QStringLiteral("Enter a valid email address"));
        return;
    }
    setBusy(true);
    m_backend->requestCode(email).withOwner(this).start(
        this,
        [this] {
            setStep(CodeStep);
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
        setError(QStringLiteral("Enter the 6-digit code from your email"));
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
    setStep(EmailStep);
    setError({});
    setCode({});
    emit entrance();
}

}  // namespace corvane
