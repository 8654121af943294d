#pragma once

#include <QUrl>

class flickr;
class sharefacebook;

// Hands a "share-image" address to the upload object it answers: ".../social" to the social network,
// the rest to the photo-sharing service.
void routeShareAddress(const QUrl& address, flickr& flk, sharefacebook& fb);
