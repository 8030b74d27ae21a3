#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The proof of an update. Its manifest "Novarel.ini" lists in its section [SHA256] the SHA-256 (hex) of every
// file the update server offers, by the server's name: "Novarel.exe" always, and one package per customer
// code ("<code>Formati.zip"). "Novarel.ini.sig" is the detached signature of the manifest's bytes (SHA-256;
// RSA, EC or Ed25519) under the update key, whose public half is installed read-only with the program
// (VELMORA_CHIAVE_AGGIORNAMENTO names another file).
namespace VerificaAggiornamento {

constexpr auto NomeManifesto = "Novarel.ini";
constexpr auto NomeFirma = "Novarel.ini.sig";
constexpr auto NomeAggiornatore = "Novarel.exe";
constexpr auto NomePacchetto = "Formati.zip";
constexpr qint64 DimensioneMassimaManifesto = 1 << 20;

// An update folder must be a real folder holding only regular files, no links: every file in it listed and
// equal to its digest, "Formati.zip" to that of siglaCliente + "Formati.zip"; a listed file may be missing (an
// updater carried over from the update before is checked against the new manifest). "" when the folder is
// proved; else why not (Italian, naming the file).
QString Verifica(const QString& cartella, const QString& siglaCliente);

// "" when firma is a valid signature of the manifest's bytes under the update key; else why not.
QString VerificaFirma(const QByteArray& manifesto, const QByteArray& firma);

// The listed digest of a server file, lower-case hex; empty when the manifest lists none.
QByteArray ImprontaElencata(const QByteArray& manifesto, const QString& nomeServer);

// The bytes of a regular file opened without following a link, when it holds at most massimo bytes.
std::optional<QByteArray> LeggiFileRegolare(const QString& percorso, qint64 massimo);

// The update key's public half (PEM).
QString FileChiavePubblica();

} // namespace VerificaAggiornamento
