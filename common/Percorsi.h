#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Paths built from outside input, file lookups and atomic writes.
namespace Percorsi {

// Writes all of contenuto to the open file fd, again after an interrupted write; false on a write error.
bool ScriviTutto(int fd, const QByteArray& contenuto);

// The names in cartella that QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System) gives, in its
// order: every entry but folders and links to folders, sorted by the lower-case name. Empty when the folder
// cannot be read.
QStringList NomiFile(const QString& cartella);

// Hands per the name (as the folder holds it, in the system's encoding) of each entry NomiFile lists, in the
// folder's own order; false when the folder cannot be read.
bool PerOgniFile(const QString& cartella, const std::function<void(const char* nome)>& per);

// The whole content of a regular file (through links, as opening does), read as long as the file was when it
// was opened; nullopt when it cannot be opened or read, or is no regular file.
std::optional<QByteArray> LeggiTutto(const QString& percorso);

// A single plain file name: not empty, not "." or "..", no "/" or "\", no control characters.
bool NomeSemplice(const QString& nome);

// base joined with a relative path; nullopt when the result would leave base (after resolving "." and "..",
// and symbolic links of the parts that exist; a dangling link refuses). The result starts with base as given
// and continues with the real names below it.
std::optional<QString> Unisci(const QString& base, const QString& relativo);

// True when percorso lies inside base (or is base).
bool Dentro(const QString& base, const QString& percorso);

// The name in cartella that equals nome regardless of case (the exact name first); nullopt when none.
std::optional<QString> CercaSenzaMaiuscole(const QString& cartella, const QString& nome);

// Compares two names regardless of case, as the system's file names do.
bool StessoNome(const QString& a, const QString& b);

// Writes the whole file under a temporary name in the same folder, flushes it and renames it into place.
// False (and nothing changed at percorso) when any step fails.
bool ScriviAtomico(const QString& percorso, const QByteArray& contenuto);
// The same without the flushes, for a file whose bytes can be made again from where they came (a copy out of a
// database for a viewer): a crash may lose it or leave it short, but a running program never sees it half-written.
bool ScriviDerivato(const QString& percorso, const QByteArray& contenuto);

// A file written in parts under a temporary name in the folder of percorso and put in its place by Conferma, as
// ScriviAtomico (durevole) or ScriviDerivato put a whole one; the temporary file is removed when not confirmed.
// Anonimo, it has no name in the folder until Conferma where the file system allows it (Linux's O_TMPFILE).
// When it cannot be created the writes do nothing and Conferma is false.
class FileSostituto {
public:
    explicit FileSostituto(const QString& percorso, bool anonimo = false);
    ~FileSostituto();
    FileSostituto(const FileSostituto&) = delete;
    FileSostituto& operator=(const FileSostituto&) = delete;

    // False once a write failed.
    bool Scrivi(const QByteArray& parte);
    // False (and nothing changed at percorso) when any step failed.
    bool Conferma(bool durevole);

private:
    QString m_cartella;
    QString m_nome;
    QByteArray m_destinazione;
    QByteArray m_temporaneo;   // empty while the file has no name
    int m_fd = -1;
    bool m_riuscito = false;
};

// Flushes a folder's entries (a name just given by a rename) to disk; false when it cannot.
bool SincronizzaCartella(const QString& cartella);

// Removes a folder's content (or the folder too) without following symbolic links inside it. SvuotaCartella
// opens the given folder even through a link (false when it does not exist); RimuoviCartella removes a link
// given as the folder (not what it points to) and is true when nothing is left at the path.
// SoloFile deletes only the entries directly in the folder that are not folders (a link itself, never what it
// points to) and leaves a folder given through a link alone.
enum class Svuotamento { Tutto, SoloFile };
bool SvuotaCartella(const QString& cartella, Svuotamento modo = Svuotamento::Tutto);
bool RimuoviCartella(const QString& cartella);

// The moves of files between work folders. Elimina removes the entry itself (read-only or a link alike), never
// what a link points to; 0, or the errno of the failure (a missing entry is no failure).
int Elimina(const QString& percorso);
// Sposta moves a file into cartella under its name, or with rinomina under the name and ".n" when that is
// taken; never over another file. 0 with the new path in destinazione, or the errno of the failure.
int Sposta(const QString& origine, const QString& cartella, bool rinomina, QString& destinazione);

// Checks relativo below base one part at a time, never following a symbolic link below base, and creates the
// missing parts when crea is set. nullopt when every part is a real folder (or missing, without crea); else the
// first part that is a link or not a folder, or cannot be created.
std::optional<QString> CartellaReale(const QString& base, const QString& relativo, bool crea = true);

// Opens a work file for writing as a new file: an entry of that name (a link itself) is removed first and the
// file is created without following links. False when it cannot be created.
bool ApriFileDiLavoro(QFile& file, const QString& percorso);

// The data folder: VELMORA_HOME when set, else ~/.local/share/velmora.
QString CartellaDati();

} // namespace Percorsi
