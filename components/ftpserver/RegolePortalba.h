#pragma once

#include "platform/ftp/RegoleServerFtp.h"

// The FTP server's rules against guessing, held slots and a full disk, as the operator sets them in the
// component's settings file "Portalba.conf": seconds, minutes and megabytes; a key that is missing or not a
// whole number in range keeps its default.
RegoleServerFtp LeggiRegolePortalba();
