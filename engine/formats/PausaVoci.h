#pragma once

class MotoreDocumenti;

// The pause taken at each entry of a page's command array in asynchronous mode: the application's events are
// let through at most once every few milliseconds, so that the windows stay responsive without a pass of the
// event loop for every entry of every page. The pauses at the end of a page are taken in full by their callers.
namespace PausaVoci {

void Pausa(const MotoreDocumenti* motore);

} // namespace PausaVoci
