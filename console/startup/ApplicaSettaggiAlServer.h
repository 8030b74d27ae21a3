#pragma once

// Hands the settings record to the FTP client, the FTP server and the engine with its settings objects, in
// that order, and tells on the command bar and the monitor when an FTP service lacks a setting. Each push is
// a step of its own for the common error handling (again, next, or the end).
void ApplicaSettaggiAlServer();

struct Settaggi;

// The monitor's text for the first FTP server setting that is missing (address, port, user, password);
// nullptr when the server has them all.
const char* ImpostazioneServerFtpMancante(const Settaggi& s);
