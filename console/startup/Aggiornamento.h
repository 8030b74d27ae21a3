#pragma once

// Installs a downloaded update at start-up: when a verified update waits in "Novarel/Nuovo" below the program
// folder, the updater folders rotate and the update's verified updater starts with the arguments "\Novendo"
// and "InstallPath=[<program folder>]". True when the updater was started and the console must end. An update
// that is not verified (its package against the settings' customer code) is neither rotated nor run: logged,
// and the start goes on.
bool EseguiAggiornamento();
