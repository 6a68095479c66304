#pragma once
// What a printer port asks to be watched for, as poll() takes it.
#include <poll.h>

#include <vector>

#include "platform/printer_port.h"

namespace tvx {

inline void addPortWatches(std::vector<pollfd>& watched, const PortWaits& waits) {
  for (const PortWaits::Watch& watch : waits.watches)
    watched.push_back({watch.fd, static_cast<short>(watch.forWriting ? POLLOUT : POLLIN), 0});
}

}  // namespace tvx
