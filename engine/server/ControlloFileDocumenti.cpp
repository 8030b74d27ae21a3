#include "engine/server/ControlloFileDocumenti.h"

#include "common/Percorsi.h"
#include "components/log/ObjLogs.h"
#include "engine/document/ColListaDocumenti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <future>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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

bool Ascii(QStringView nome)
{
    return std::all_of(nome.begin(), nome.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The key that finds a name regardless of case: its case folding, in UTF-8. A name of ASCII characters (the rule)
// folds to its lower-case letters.
std::string Chiave(QStringView nome)
{
    if (!Ascii(nome))
        return nome.toString().toCaseFolded().toStdString();
    std::string chiave(size_t(nome.size()), '\0');
    std::transform(nome.begin(), nome.end(), chiave.begin(), [](QChar c) {
        const char a = char(c.unicode());
        return a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a;
    });
    return chiave;
}

// A file name as the file system gives it; one of ASCII bytes (the rule) is taken as it stands.
QString Nome(const char* nome)
{
    const std::string_view byte(nome);
    if (std::all_of(byte.begin(), byte.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(byte.data(), qsizetype(byte.size()));
    return QFile::decodeName(nome);
}

// The files of a folder, in the folder's own order.
QStringList Elenco(const QString& cartella)
{
    QStringList nomi;
    Percorsi::PerOgniFile(cartella, [&nomi](const char* nome) { nomi.append(Nome(nome)); });
    return nomi;
}

// A folder of bodies: its files and the keys of their names.
struct Corpi {
    QStringList nomi;
    std::unordered_set<std::string> chiavi;
};

// Listed on a thread of its own while the caller goes on.
std::future<Corpi> CorpiAvanti(const QString& cartella)
{
    return std::async(std::launch::async, [cartella] {
        Corpi corpi {Elenco(cartella), {}};
        corpi.chiavi.reserve(size_t(corpi.nomi.size()));
        for (const QString& nome : corpi.nomi)
            corpi.chiavi.insert(Chiave(nome));
        return corpi;
    });
}


// A header to reload, with its key for the order of the headers.
struct TestataTrovata {
    QString nome;
    std::string chiave;
    bool ascii;
};

// The order of the headers: regardless of case, then by the names as they are. For ASCII names the comparison
// regardless of case is that of their lower-case letters.
bool PrimaTestata(const TestataTrovata& a, const TestataTrovata& b)
{
    const int confronto = a.ascii && b.ascii ? a.chiave.compare(b.chiave) : a.nome.compare(b.nome, Qt::CaseInsensitive);
    return confronto != 0 ? confronto < 0 : a.nome < b.nome;
}

// The order in which a folder's files are looked at and moved: by the lower-case name, then the name.
void OrdinaComeNomiFile(QStringList& nomi)
{
    std::sort(nomi.begin(), nomi.end(), [](const QString& a, const QString& b) {
        const int confronto = a.toLower().compare(b.toLower());
        return confronto != 0 ? confronto < 0 : a < b;
    });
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
        // Each folder is read once, the three side by side; only what is moved, which is rare, is sorted for its
        // turn.
        std::future<Corpi> corpiOriginali = CorpiAvanti(m_originali);
        std::future<Corpi> corpiImmagini = CorpiAvanti(m_immagini);
        const QStringList documenti = Elenco(m_documenti);
        const auto [originali, nomiOriginali] = corpiOriginali.get();
        const auto [immagini, nomiImmagini] = corpiImmagini.get();

        std::vector<TestataTrovata> testate;
        QStringList incompleti;
        std::unordered_set<std::string> basiTestate;
        testate.reserve(size_t(documenti.size()));
        basiTestate.reserve(size_t(documenti.size()));
        for (const QString& nome : documenti) {
            std::string base = Testata(nome) ? Chiave(Base(nome)) : std::string();
            const bool completa = Testata(nome) && nomiOriginali.count(base + ".cdo") != 0
                && nomiImmagini.count(base + ".cdi") != 0;
            if (!completa) {
                incompleti.append(nome);
                continue;
            }
            const bool ascii = Ascii(nome);
            testate.push_back({nome, ascii ? Chiave(nome) : std::string(), ascii});
            basiTestate.insert(std::move(base));
        }
        const auto orfani = [&basiTestate](const QStringList& corpi) {
            QStringList senzaTestata;
            for (const QString& nome : corpi)
                if (basiTestate.count(Chiave(Base(nome))) == 0)
                    senzaTestata.append(nome);
            OrdinaComeNomiFile(senzaTestata);
            return senzaTestata;
        };
        const QStringList originaliOrfani = orfani(originali);
        const QStringList immaginiOrfane = orfani(immagini);

        // A header that cannot be moved away is not reloaded either.
        OrdinaComeNomiFile(incompleti);
        qsizetype spostati = 0;
        for (const QString& nome : incompleti)
            spostati += Sposta(m_documenti, nome) ? 1 : 0;
        for (const QString& nome : originaliOrfani)
            Sposta(m_originali, nome);
        for (const QString& nome : immaginiOrfane)
            Sposta(m_immagini, nome);

        std::sort(testate.begin(), testate.end(), PrimaTestata);
        if (rimasti)
            *rimasti = documenti.size() - spostati;
        QStringList nomi;
        nomi.reserve(qsizetype(testate.size()));
        for (TestataTrovata& testata : testate)
            nomi.append(std::move(testata.nome));
        return nomi;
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

QSet<QString> ControlloFileDocumenti::LogPresenti(const QString& strPercorsoApplicazione)
{
    const QString fine = QStringLiteral(".txt");
    QSet<QString> documenti;
    for (const QString& nome : Elenco(strPercorsoApplicazione + QStringLiteral("/FileDocumenti/Logs")))
        if (nome.endsWith(fine))
            documenti.insert(nome.chopped(fine.size()));
    return documenti;
}
