#pragma once

#include "common/LogTipiEventi.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <exception>
#include <vector>

class ObjLogs;

// Ends a document: its failure line has been logged.
struct DocumentoNonValido : std::exception {
    const char* what() const noexcept override { return "documento non valido"; }
};

// The reading protocol of a document block: one tag or marker per line in a fixed order, each line tested as
// it is read; the first fault logs its line (type 3, after the importer's prefix) and throws DocumentoNonValido.
class LettoreTag {
public:
    // The block's bytes, as the split cut them.
    LettoreTag(const QByteArray& contenuto, QString prefisso, ObjLogs* log);

    // A marker line alone (trimmed, any case).
    void Marcatore(const QString& tag, bool testFine = true);
    // A tag line of a kind (Comuni::TagTesto ...); an omitted optional value gives predefinito.
    QString Tag(const QString& tag, int tipo, bool richiesto, const QString& predefinito = {});
    // The next line's bytes as read, for the body (valid while the reader lives); false when the block has no
    // more lines.
    bool Riga(QByteArrayView& riga);
    // True when the last line read was the block's last.
    bool Finito() const { return m_pos >= Righe(); }
    // The number of lines not read yet.
    qsizetype Rimaste() const { return Righe() - m_pos; }

    // The failure lines of the protocol.
    [[noreturn]] void ErroreSequenza(const QString& tag) const;
    [[noreturn]] void ValoreOmesso(const QString& tag) const;
    [[noreturn]] void ValoreNonValido(const QString& tag) const;
    [[noreturn]] void VersioneNonValida(const QString& versione) const;
    [[noreturn]] void FileFinito(const QString& tag) const;

    void Log(const QString& testo, int tipo) const;
    const QString& Prefisso() const { return m_prefisso; }

private:
    QByteArrayView Leggi(const QString& tag, bool testFine);
    qsizetype Righe() const { return qsizetype(m_righe.size()); }

    // The lines stay bytes: only those read as tags and markers are decoded.
    QByteArray m_contenuto;
    std::vector<QByteArrayView> m_righe;
    qsizetype m_pos = 0;
    QString m_prefisso;
    ObjLogs* m_log;
};
