#pragma once

// Brings the main window's command bar in line with the services and the settings; writes the FTP services'
// state into the monitor. Errors go to the common error handling.
void ConfiguraLayout();
