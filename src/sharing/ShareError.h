#pragma once

// The failure codes of the sharing requests. Cancelled is only ever our own abort; a server's
// "stat=fail" answer fails with the server's own (positive) code instead.
enum ShareError {
    ShareCancelled = -999,
    ShareTimedOut = -1001,
    ShareCannotConnect = -1004,
    ShareConnectionLost = -1005,
    ShareBadServerResponse = -1011,
    ShareCannotParse = -1017,
    ShareFileUnreadable = -1100,
};
