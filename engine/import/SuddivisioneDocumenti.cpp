#include "engine/import/SuddivisioneDocumenti.h"

#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "engine/document/NomeMotore.h"

#include <QFile>

namespace {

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

std::vector<QByteArray> SuddivisioneDocumenti::Suddividi(const QByteArray& contenuto)
{
    m_log->EventoLog(QStringLiteral("SuddividiDocumenti> Entra"), lgmInformazione);
    std::vector<QByteArray> blocchi;
    bool aperto = false;
    // While every line of the open block ends in CR LF, the block is the stretch of the file from
    // inizioBlocco, taken in place when it closes.
    qsizetype inizioBlocco = -1;
    const auto chiudi = [&](qsizetype fine) {
        if (inizioBlocco >= 0)
            blocchi.back() = QByteArray::fromRawData(contenuto.constData() + inizioBlocco, fine - inizioBlocco);
        inizioBlocco = -1;
    };
    const qsizetype n = contenuto.size();
    for (qsizetype inizio = 0; inizio < n;) {
        qsizetype fine = contenuto.indexOf('\r', inizio);
        if (fine < 0)
            fine = n;
        const QByteArrayView riga(contenuto.constData() + inizio, fine - inizio);
        const qsizetype inizioRiga = inizio;
        inizio = fine + 1;
        const bool crLf = inizio < n && contenuto[inizio] == '\n';
        if (crLf)
            ++inizio;
        if (RigaMarcatore(riga, "[INIZIODOCUMENTO]")) {
            if (aperto)
                chiudi(inizioRiga);
            if (qint32(blocchi.size()) >= m_massimo) {
                m_oltreIlLimite = true;
                aperto = false;
                m_log->EventoLog(QStringLiteral("SuddividiDocumenti> Il file contiene più di %1 documenti. "
                                                "I documenti oltre il limite non sono stati importati")
                                     .arg(m_massimo),
                                 lgmErrore);
                break;
            }
            blocchi.emplace_back();
            aperto = true;
            inizioBlocco = inizioRiga;
        }
        if (aperto && inizioBlocco >= 0 && !crLf)
            chiudi(inizioRiga);   // from here on the lines are copied one by one with CR LF
        if (aperto && inizioBlocco < 0) {
            blocchi.back().append(riga);
            blocchi.back().append("\r\n", 2);
        }
        if (RigaMarcatore(riga, "[FINEDOCUMENTO]")) {
            if (aperto)
                chiudi(inizio);
            aperto = false;
        }
    }
    if (aperto)
        chiudi(n);
    m_log->EventoLog(QStringLiteral("SuddividiDocumenti> Esce. Il file è composto da %1 documento/i").arg(blocchi.size()),
                     lgmInformazione);
    return blocchi;
}

qint32 SuddivisioneDocumenti::SuddividiDocumenti(const QString& strFileDocumento, const QString& strPercorsoDocumento)
{
    QFile file(strFileDocumento);
    if (!file.open(QIODevice::ReadOnly)) {
        m_log->EventoLog(QStringLiteral("SuddividiDocumenti> Entra"), lgmInformazione);
        GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file: '%1'").arg(strFileDocumento));
    }
    const QByteArray contenuto = file.readAll();
    const std::vector<QByteArray> blocchi = Suddividi(contenuto);
    for (size_t i = 0; i < blocchi.size(); ++i) {
        const QString nome = strPercorsoDocumento + QLatin1Char('/') + NomeBlocco(qint32(i + 1));
        QFile blocco;
        if (!Percorsi::ApriFileDiLavoro(blocco, nome))
            GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(nome));
        if (blocco.write(blocchi[i]) != blocchi[i].size() || !blocco.flush())
            GeneraErrore(57, NomeMotore(), QStringLiteral("Errore di I/O del dispositivo"));
    }
    return qint32(blocchi.size());
}
