#pragma once

namespace corvane {

class CommentStreamController;

// The app-wide comment stream: on the user's store and the configured server, raising desktop
// notifications and reporting a rejected session through the unauthorized hook. Returning to
// the foreground kicks a waiting stream.
CommentStreamController& commentStreamProvider();

// Routes clicks on desktop notifications to the open-ticket hook (once).
void connectNotificationClicks();

}  // namespace corvane
