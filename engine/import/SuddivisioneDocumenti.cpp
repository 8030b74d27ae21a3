#include "engine/import/SuddivisioneDocumenti.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "engine/document/NomeMotore.h"
#include "engine/import/LettoreRighe.h"

#include <QFile>

namespace {

// A block's bytes kept in memory before they are written.
constexpr qsizetype bloccoScrittura = 1024 * 1024;

// Blanks only, as the system's Trim; then an ASCII upper-case comparison.
bool RigaMarcatore(QByteArrayView riga, const char* marcatore)
{
    qsizetype inizio = 0;
    qsizetype fine = riga.size();
    while (inizio < fine && riga[inizio] == ' ')
        ++inizio;
    while (fine > inizio && riga[fine - 1] == ' ')
        --fine;
    const qsizetype lunghezza = qsizetype(qstrlen(marcatore));
    if (fine - inizio != lunghezza)
        return false;
    for (qsizetype i = 0; i < lunghezza; ++i) {
        char c = riga[inizio + i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != marcatore[i])
            return false;
    }
    return true;
}

} // namespace

SuddivisioneDocumenti::SuddivisioneDocumenti(ObjLogs* log, qint32 massimo) : m_log(log), m_massimo(massimo) {}

QString SuddivisioneDocumenti::NomeBlocco(qint32 contatore)
{
    return QStringLiteral("Tmp_%1.tmp").arg(contatore, 4, 10, QLatin1Char('0'));
}

qint32 SuddivisioneDocumenti::SuddividiDocumenti(const QString& strFileDocumento, const QString& strPercorsoDocumento)
{
    m_log->EventoLog(QStringLiteral("SuddividiDocumenti> Entra"), lgmInformazione);
    LettoreRighe lettore(strFileDocumento);
    if (!lettore.Aperto())
        GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file: '%1'").arg(strFileDocumento));

    qint32 contatore = 0;
    // A block is gathered in memory and written with one call: it is a scratch file, never synced.
    QFile blocco;
    QByteArray contenuto;
    QByteArrayView riga;
    const auto scrivi = [&] {
        const bool scritto = blocco.write(contenuto) == contenuto.size();
        contenuto.resize(0);
        if (!scritto) {
            blocco.close();
            GeneraErrore(57, NomeMotore(), QStringLiteral("Errore di I/O del dispositivo"));
        }
    };
    const auto chiudi = [&] {
        if (blocco.isOpen()) {
            scrivi();
            blocco.close();
        }
    };
    while (lettore.Leggi(riga)) {
        if (RigaMarcatore(riga, "[INIZIODOCUMENTO]")) {
            chiudi();
            if (contatore >= m_massimo) {
                m_oltreIlLimite = true;
                m_log->EventoLog(QStringLiteral("SuddividiDocumenti> Il file contiene più di %1 documenti. "
                                                "I documenti oltre il limite non sono stati importati")
                                     .arg(m_massimo),
                                 lgmErrore);
                break;
            }
            ++contatore;
            const QString nome = strPercorsoDocumento + QLatin1Char('/') + NomeBlocco(contatore);
            if (!Percorsi::ApriFileDiLavoro(blocco, nome))
                GeneraErrore(75, NomeMotore(),
                             QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(nome));
        }
        if (blocco.isOpen()) {
            contenuto.append(riga);
            contenuto.append("\r\n", 2);
            if (contenuto.size() >= bloccoScrittura)
                scrivi();
        }
        if (RigaMarcatore(riga, "[FINEDOCUMENTO]"))
            chiudi();
    }
    chiudi();
    m_log->EventoLog(QStringLiteral("SuddividiDocumenti> Esce. Il file è composto da %1 documento/i").arg(contatore),
                     lgmInformazione);
    return contatore;
}
