#pragma once

#include <QString>
#include <optional>

// The client's view of the server's root: virtual paths ("/a/b") and the real paths below the root.
namespace RadiceFtp {

// The virtual path the client means by argomento in folder corrente: "\" separates like "/", "." and ".."
// never climb above "/". nullopt for NUL or other control characters.
std::optional<QString> Virtuale(const QString& corrente, const QString& argomento);

// The real path of a virtual one under root: the folders resolved (links too) and kept inside root, the last
// name left as it is so that it can be opened without following a link. nullopt when it would leave root.
std::optional<QString> Reale(const QString& root, const QString& virtuale);

} // namespace RadiceFtp
