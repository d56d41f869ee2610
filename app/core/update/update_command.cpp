#include "update_command.h"

#include "update_provider.h"
#include "update_service.h"
#include "update_error.h"

#include <cstdio>

namespace corvane::update {

namespace {

Task<> checkAndInstall()
{
    // Through the provider, so the banner shows the same outcome without checking again.
    const std::optional<UpdateInfo> info = co_await updateAvailableProvider().future();
    if (!info) {
        std::fprintf(stderr, "corvane: nessun aggiornamento disponibile\n");
        co_return;
    }
    std::fprintf(stderr, "corvane: installazione della versione %s\n", qPrintable(info->version));
    co_await UpdateService::instance().downloadAndInstall(*info);
}

}  // namespace

void installNow()
{
    checkAndInstall().start(nullptr, [] {}, [](std::exception_ptr error) {
        std::fprintf(stderr, "corvane: %s\n", qPrintable(installFailureText(error)));
    });
}

}  // namespace corvane::update
