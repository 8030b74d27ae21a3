#include "engine/import/SuddivisioneDocumenti.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "engine/document/NomeMotore.h"

#include <QFile>

#include <algorithm>

namespace {

const char* const marcatoreInizio = "[INIZIODOCUMENTO]";
const char* const marcatoreFine = "[FINEDOCUMENTO]";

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

// Whether an unfinished line can still turn out a start line: what is not blank in it fits in the marker.
bool PuoIniziareUnBlocco(QByteArrayView riga)
{
    qsizetype inizio = 0;
    while (inizio < riga.size() && riga[inizio] == ' ')
        ++inizio;
    qsizetype fine = riga.size();
    while (fine > inizio && riga[fine - 1] == ' ')
        --fine;
    return fine - inizio <= qsizetype(qstrlen(marcatoreInizio));
}

} // namespace

SuddivisioneDocumenti::SuddivisioneDocumenti(ObjLogs* log) : m_log(log) {}

QString SuddivisioneDocumenti::NomeBlocco(qint64 contatore)
{
    return QStringLiteral("Tmp_%1.tmp").arg(contatore, 4, 10, QLatin1Char('0'));
}

void SuddivisioneDocumenti::LogInizio() const
{
    m_log->EventoLog(QStringLiteral("SuddividiDocumenti> Entra"), lgmInformazione);
}

void SuddivisioneDocumenti::LogFine() const
{
    m_log->EventoLog(QStringLiteral("SuddividiDocumenti> Esce. Il file è composto da %1 documento/i").arg(m_blocchi),
                     lgmInformazione);
}

qsizetype SuddivisioneDocumenti::Scorri(QByteArrayView dati, bool ultimo, const Blocco& blocco)
{
    const char* const base = dati.data();
    const qsizetype n = dati.size();
    bool aperto = false;
    qsizetype inizioAperto = 0;    // the open block's start line
    // While every line of the open block ends in CR LF, the block is the stretch of the piece from
    // inizioBlocco, taken in place when it closes; otherwise its lines are copied one by one with CR LF.
    qsizetype inizioBlocco = -1;
    QByteArray copia;
    const auto chiudi = [&](qsizetype fine) {
        ++m_blocchi;
        blocco(m_blocchi, inizioBlocco >= 0 ? QByteArray::fromRawData(base + inizioBlocco, fine - inizioBlocco) : copia);
        copia.clear();
        inizioBlocco = -1;
        aperto = false;
    };
    qsizetype consumati = 0;
    if (m_inRiga) {
        const qsizetype cr = dati.indexOf('\r');
        if (cr < 0) {
            m_inRiga = !ultimo;
            return n;
        }
        // the rest of the line goes; its end reads as an empty line
        m_inRiga = false;
        consumati = cr;
    }
    for (qsizetype inizio = consumati; inizio < n;) {
        qsizetype fine = QByteArrayView(base + inizio, n - inizio).indexOf('\r');
        if (fine >= 0)
            fine += inizio;
        // a line whose end is not in the piece yet (a CR last may be followed by its LF) waits for the next
        if (!ultimo && (fine < 0 || fine + 1 == n)) {
            // outside a block such a line matters only if it may be a start line: otherwise it goes as it is read
            if (!aperto && fine < 0 && !PuoIniziareUnBlocco(QByteArrayView(base + inizio, n - inizio))) {
                m_inRiga = true;
                return n;
            }
            break;
        }
        if (fine < 0)
            fine = n;
        const QByteArrayView riga(base + inizio, fine - inizio);
        const qsizetype inizioRiga = inizio;
        inizio = fine + 1;
        const bool crLf = inizio < n && base[inizio] == '\n';
        if (crLf)
            ++inizio;
        if (RigaMarcatore(riga, marcatoreInizio)) {
            if (aperto)
                chiudi(inizioRiga);
            aperto = true;
            inizioAperto = inizioRiga;
            inizioBlocco = inizioRiga;
        }
        if (aperto && inizioBlocco >= 0 && !crLf) {
            copia = QByteArray(base + inizioBlocco, inizioRiga - inizioBlocco);
            inizioBlocco = -1;
        }
        if (aperto && inizioBlocco < 0) {
            copia.append(riga);
            copia.append("\r\n", 2);
        }
        if (aperto && RigaMarcatore(riga, marcatoreFine))
            chiudi(inizio);
        if (!aperto)
            consumati = std::min(inizio, n);
    }
    if (!ultimo)
        return aperto ? inizioAperto : consumati;
    if (aperto) {
        m_troncato = true;
        chiudi(n);
    }
    return n;
}

std::vector<QByteArray> SuddivisioneDocumenti::Suddividi(const QByteArray& contenuto)
{
    LogInizio();
    std::vector<QByteArray> blocchi;
    Scorri(contenuto, true, [&](qint64, const QByteArray& blocco) { blocchi.push_back(blocco); });
    LogFine();
    return blocchi;
}

qint64 SuddivisioneDocumenti::SuddividiDocumenti(const QString& strFileDocumento, const QString& strPercorsoDocumento)
{
    QFile file(strFileDocumento);
    if (!file.open(QIODevice::ReadOnly)) {
        LogInizio();
        GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file: '%1'").arg(strFileDocumento));
    }
    const QByteArray contenuto = file.readAll();
    const std::vector<QByteArray> blocchi = Suddividi(contenuto);
    for (size_t i = 0; i < blocchi.size(); ++i) {
        const QString nome = strPercorsoDocumento + QLatin1Char('/') + NomeBlocco(qint64(i + 1));
        QFile blocco;
        if (!Percorsi::ApriFileDiLavoro(blocco, nome))
            GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(nome));
        if (blocco.write(blocchi[i]) != blocchi[i].size() || !blocco.flush())
            GeneraErrore(57, NomeMotore(), QStringLiteral("Errore di I/O del dispositivo"));
    }
    return qint64(blocchi.size());
}
