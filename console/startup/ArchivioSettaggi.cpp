/*
 * Moves the settings record between memory, the settings area and the exported file, each time by
 * walking the same table, CampiSettaggi::Chiavi(). Carica turns stored texts into fields and falls
 * back on defaults. Salva writes the area first and then the file, whose content comes from
 * FileIni. Passwords are protected with the program folder on the way into the area, revealed on
 * the way back and left out of the file.
 */
#include "console/startup/ArchivioSettaggi.h"

#include "common/Cp1252.h"
#include "common/PasswordProtetta.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "console/startup/CampiSettaggi.h"

namespace {

using CampiSettaggi::Chiave;
using CampiSettaggi::Origine;

const QString sorgente = QStringLiteral("Comuni");

// Quotes inside the text are not doubled: a"b becomes "a"b".
QString Virgolette(const QString& testo)
{
    return QLatin1Char('"') + testo + QLatin1Char('"');
}

} // namespace

ArchivioSettaggi::ArchivioSettaggi(AreaImpostazioni area, QString cartellaProgramma, Macchina macchina)
    : m_area(std::move(area)), m_cartellaProgramma(std::move(cartellaProgramma)), m_macchina(std::move(macchina))
{
}

Settaggi ArchivioSettaggi::Carica(std::vector<ValoreErrato>& errati) const
{
    const PasswordProtetta protezione(m_cartellaProgramma);
    Settaggi record;
    for (const Chiave& chiave : CampiSettaggi::Chiavi()) {
        // Worked out even when a value is stored, because a bad one needs it as well. For a folder
        // key the table holds just the tail: "/Root/Pubblica" gets the program folder in front.
        QString predefinito = QString::fromUtf8(chiave.predefinito);
        switch (chiave.origine) {
        case Origine::Testo: break;
        case Origine::CartellaProgramma: predefinito.prepend(m_cartellaProgramma); break;
        case Origine::IndirizzoLocale: predefinito = m_macchina.indirizzoLocale(); break;
        case Origine::NomeLocale: predefinito = m_macchina.nomeLocale(); break;
        }
        const QString nome = QString::fromLatin1(chiave.nome);
        const auto memorizzato = m_area.Leggi(nome);
        bool buono = true;
        if (memorizzato && chiave.password && PasswordProtetta::SembraProtetta(*memorizzato)) {
            try {
                CampiSettaggi::Imposta(record, chiave, protezione.Rivela(*memorizzato));
            } catch (const VelmoraError&) {
                // A password that cannot be revealed, for instance one protected for another
                // program folder, counts as one bad value and does not stop the load.
                buono = false;
            }
        } else if (memorizzato) {
            buono = CampiSettaggi::Imposta(record, chiave, *memorizzato);
        } else {
            // A key that was never stored is no error and is not listed.
            CampiSettaggi::Imposta(record, chiave, predefinito);
        }
        if (!buono) {
            // The stored text can be dereferenced here, since only the two branches that have one
            // can clear buono.
            errati.push_back({nome, chiave.password ? QString() : *memorizzato});
            CampiSettaggi::Imposta(record, chiave, predefinito);
        }
    }
    return record;
}

void ArchivioSettaggi::Salva(const Settaggi& record, const QString& cartellaConsole)
{
    const PasswordProtetta protezione(m_cartellaProgramma);
    std::vector<std::pair<QString, QString>> valori;
    for (const Chiave& chiave : CampiSettaggi::Chiavi()) {
        const QString testo = CampiSettaggi::Testo(record, chiave);
        valori.emplace_back(QString::fromLatin1(chiave.nome), chiave.password ? protezione.Proteggi(testo) : testo);
    }
    if (!m_area.Scrivi(valori))
        GeneraErrore(75, sorgente, QStringLiteral("Impossibile scrivere le impostazioni in '%1'").arg(m_area.Percorso()));
    // The area is already written at this point, so a failure here leaves the new settings stored
    // and only the file behind.
    const QString fileIni = cartellaConsole + QLatin1Char('/') + QLatin1String(NomeFileIni);
    if (!Percorsi::ScriviAtomico(fileIni, FileIni(record)))
        GeneraErrore(75, sorgente, QStringLiteral("Impossibile scrivere il file '%1'").arg(fileIni));
}

QByteArray ArchivioSettaggi::FileIni(const Settaggi& record) const
{
    const QString inizio = Virgolette(QLatin1String(AreaImpostazioni::Organizzazione)) + QLatin1Char(',')
                           + Virgolette(m_area.Sezione()) + QLatin1Char(',');
    QByteArray file;
    for (const Chiave& chiave : CampiSettaggi::Chiavi()) {
        const QString testo = chiave.password ? QString() : CampiSettaggi::Testo(record, chiave);
        // Numbers stand bare and texts in quotes: 21 is written as 21, and a password always as
        // "".
        Cp1252::append(file, inizio + Virgolette(QString::fromLatin1(chiave.nome)) + QLatin1Char(',')
                                 + (CampiSettaggi::Numerico(chiave) ? testo : Virgolette(testo))
                                 + QStringLiteral("\r\n"));
    }
    return file;
}
