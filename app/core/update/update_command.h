#pragma once

namespace corvane::update {

// `corvane --update`: checks for a newer version at once and installs it, without waiting for the
// banner (roll-outs from a script). The outcome goes to standard error; when there is nothing to
// install, or the installation fails, the application runs on as usual.
void installNow();

}  // namespace corvane::update
