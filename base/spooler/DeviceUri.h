#pragma once

#include <string>

namespace qrl {

// A device URI fit to be shown: the user name and password of its authority part
// ("smb://user:secret@host/queue" gives "smb://host/queue") are removed; everything else stays
// as it is. A URI without an authority ("capture:/path", "usb:...") comes back unchanged.
std::string displayDeviceUri(const std::string& uri);

} // namespace qrl
