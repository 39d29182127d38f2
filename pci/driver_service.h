// Control of the configuration-space driver's kernel-driver service "BUSLENS".
#pragma once

namespace pci {

// Registers the service from "BUSLENS.sys" in the current directory unless it is
// registered already, when a registration that names another file is brought up to
// date, and starts it. True when it runs (also when it ran already);
// otherwise false, after a message box wherever the failure has a message.
bool InstallAndStartDriver();

// Sends the service the stop control; true when that succeeded. No message.
bool StopDriver();

} // namespace pci
