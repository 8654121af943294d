/*
 * Routes an address whose path ends in "/social" to the social object, and any other address to
 * the photo object.
 */
#include "sharing/ShareAddressRouter.h"

#include "sharing/flickr.h"
#include "sharing/sharefacebook.h"

void routeShareAddress(const QUrl& address, flickr& flk, sharefacebook& fb)
{
    if (address.path().endsWith(QLatin1String("/social")))
        fb.handleIncomingURL(address);
    else
        flk.handleIncomingURL(address);
}
