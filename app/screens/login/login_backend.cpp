#include "login_backend.h"

namespace corvane {

namespace {
constexpr const char* kNotConnected = "sign-in is not available in this build";
}

Task<> UnconnectedLoginBackend::requestCode(QString)
{
    throw std::runtime_error(kNotConnected);
    co_return;
}

Task<> UnconnectedLoginBackend::verify(QString, QString)
{
    throw std::runtime_error(kNotConnected);
    co_return;
}

Task<> UnconnectedLoginBackend::logout()
{
    co_return;
}

}  // namespace corvane
