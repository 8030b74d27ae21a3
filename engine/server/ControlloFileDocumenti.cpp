#include "engine/server/ControlloFileDocumenti.h"

#include "common/Percorsi.h"
#include "components/log/ObjLogs.h"
#include "engine/document/ColListaDocumenti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

const QStringList estensioniTestata = {QStringLiteral(".hfx"), QStringLiteral(".hst"), QStringLiteral(".hem")};

// The extension is the last four characters of the name, the base what comes before them.
QString Base(const QString& nome)
{
    return nome.left(nome.size() - 4);
}

bool Testata(const QString& nome)
{
    return nome.size() > 4 && estensioniTestata.contains(nome.right(4), Qt::CaseInsensitive);
}

QSet<QString> NomiSenzaMaiuscole(const QStringList& nomi)
{
    QSet<QString> insieme;
    insieme.reserve(nomi.size());
    for (const QString& nome : nomi)
        insieme.insert(nome.toCaseFolded());
    return insieme;
}

class Controllo {
public:
    Controllo(const QString& percorso, ObjLogs* log)
        : m_documenti(percorso + QStringLiteral("/FileDocumenti")),
          m_originali(m_documenti + QStringLiteral("/FileCorpiOriginali")),
          m_immagini(m_documenti + QStringLiteral("/FileCorpiImmagini")),
          m_quarantena(m_documenti + QLatin1Char('/') + ColListaDocumenti::CartellaQuarantena()), m_log(log)
    {
    }

    QStringList Esegui(qsizetype* rimasti)
    {
        const QStringList originali = Percorsi::NomiFile(m_originali);
        const QStringList immagini = Percorsi::NomiFile(m_immagini);
        const QSet<QString> nomiOriginali = NomiSenzaMaiuscole(originali);
        const QSet<QString> nomiImmagini = NomiSenzaMaiuscole(immagini);

        QStringList testate;
        QSet<QString> basiTestate;
        const QStringList documenti = Percorsi::NomiFile(m_documenti);
        qsizetype spostati = 0;
        for (const QString& nome : documenti) {
            const bool completa = Testata(nome)
                && nomiOriginali.contains((Base(nome) + QStringLiteral(".cdo")).toCaseFolded())
                && nomiImmagini.contains((Base(nome) + QStringLiteral(".cdi")).toCaseFolded());
            // A header that cannot be moved away is not reloaded either.
            if (!completa) {
                spostati += Sposta(m_documenti, nome) ? 1 : 0;
                continue;
            }
            testate.append(nome);
            basiTestate.insert(Base(nome).toCaseFolded());
        }
        for (const QString& nome : originali)
            if (!basiTestate.contains(Base(nome).toCaseFolded()))
                Sposta(m_originali, nome);
        for (const QString& nome : immagini)
            if (!basiTestate.contains(Base(nome).toCaseFolded()))
                Sposta(m_immagini, nome);

        std::sort(testate.begin(), testate.end(), [](const QString& a, const QString& b) {
            const int confronto = a.compare(b, Qt::CaseInsensitive);
            return confronto != 0 ? confronto < 0 : a < b;
        });
        if (rimasti)
            *rimasti = documenti.size() - spostati;
        return testate;
    }

private:
    bool Sposta(const QString& cartella, const QString& nome)
    {
        const QString origine = cartella + QLatin1Char('/') + nome;
        QString destinazione = m_quarantena + QLatin1Char('/') + nome;
        for (int n = 1; QFileInfo::exists(destinazione) || QFileInfo(destinazione).isSymLink(); ++n)
            destinazione = m_quarantena + QLatin1Char('/') + nome + QStringLiteral(".%1").arg(n);
        if (QDir().mkpath(m_quarantena) && QFile::rename(origine, destinazione)) {
            Log(QStringLiteral("InizializzaServer> File documento incompleto '%1' spostato in '%2'")
                    .arg(origine, destinazione),
                lgmAvviso);
            return true;
        }
        Log(QStringLiteral("InizializzaServer> Impossibile spostare il file documento incompleto '%1' in '%2'")
                .arg(origine, m_quarantena),
            lgmErrore);
        return false;
    }

    void Log(const QString& testo, LogTipiEventi tipo) const
    {
        if (m_log)
            m_log->EventoLog(testo, tipo);
    }

    QString m_documenti;
    QString m_originali;
    QString m_immagini;
    QString m_quarantena;
    ObjLogs* m_log;
};

} // namespace

QStringList ControlloFileDocumenti::Controlla(const QString& strPercorsoApplicazione, ObjLogs* log, qsizetype* rimasti)
{
    return Controllo(strPercorsoApplicazione, log).Esegui(rimasti);
}
