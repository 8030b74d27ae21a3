#include "engine/import/ImportazioneEvl.h"

#include "common/ErrorReport.h"
#include "common/Percorsi.h"
#include "common/ScritturaRaggruppata.h"
#include "common/VelmoraError.h"
#include "components/log/ObjLogs.h"
#include "engine/document/Comuni.h"
#include "engine/import/CorpiDiLavoro.h"
#include "engine/import/ComandoDocumento.h"
#include "engine/import/ImportatoreEmail.h"
#include "engine/import/ImportatoreFax.h"
#include "engine/import/ImportatoreStampa.h"
#include "engine/import/ImportazioneInCorso.h"
#include "engine/import/MotoreImportazione.h"
#include "engine/import/SuddivisioneDocumenti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString nomeCopia = QStringLiteral("Tmp_FileEsterno.evl");

QString Descrizione(const std::exception& errore)
{
    if (const auto* v = dynamic_cast<const VelmoraError*>(&errore))
        return QString::number(v->Number()) + QStringLiteral(" - ") + v->Description();
    return QString::fromLocal8Bit(errore.what());
}

// The busy marking of the import: ServerOccupato while it runs; ServerOccupatoInterno restored to what it was,
// with the state event when the import itself made the engine busy or free.
class Occupato {
public:
    explicit Occupato(MotoreImportazione& motore) : m_motore(motore), m_internoPrima(motore.ServerOccupatoInterno())
    {
        m_motore.setServerOccupato(true);
        if (!m_internoPrima) {
            m_motore.setServerOccupatoInterno(true);
            m_motore.GeneraObjDocumentStatoServer();
        }
    }
    ~Occupato()
    {
        m_motore.setServerOccupatoInterno(m_internoPrima);
        m_motore.setServerOccupato(false);
        try {
            if (!m_motore.ServerOccupatoInterno())
                m_motore.GeneraObjDocumentStatoServer();
        } catch (const std::exception& errore) {
            ErrorReport::Segnala(QStringLiteral("ObjVelmora"), QStringLiteral("ImportaFileEvl"), errore);
        } catch (...) {
            ErrorReport::Segnala(QStringLiteral("ObjVelmora"), QStringLiteral("ImportaFileEvl"),
                                 QStringLiteral("errore sconosciuto"));
        }
    }
    Occupato(const Occupato&) = delete;
    Occupato& operator=(const Occupato&) = delete;

private:
    MotoreImportazione& m_motore;
    bool m_internoPrima;
};

void SoloProprietario(const QString& cartella)
{
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fchmod(fd, 0700);
    ::close(fd);
}

// The pieces the file is read in; a block longer than a piece makes the next read as long as it.
constexpr qsizetype pezzo = 1024 * 1024;
// The room that pieces are read into stays with the thread for its next import, up to this size.
constexpr qsizetype finestraTenuta = qsizetype(64) * 1024 * 1024;
// Pending events run at least this often during a long import.
constexpr qint64 intervalloEventiMs = 50;
// The filed documents' files are delivered at least this often: a delivery makes no room for events, so
// one of a whole long file would hold the caller for seconds.
constexpr qint32 documentiPerConsegna = 1000;

} // namespace

ImportazioneEvl::ImportazioneEvl(MotoreImportazione& motore) : m_motore(motore) {}

ImportazioneEvl::~ImportazioneEvl() = default;

void ImportazioneEvl::Log(const QString& testo, int tipo) const
{
    if (ObjLogs* log = m_motore.LogMotore())
        log->EventoLog(testo, static_cast<LogTipiEventi>(tipo));
}

enmEsitoImportazione ImportazioneEvl::ImportaFileEvl(const QString& strNomeFileEsterno, ConteggioImportazione* conteggio)
{
    if (!m_motore.ServerInizializzato()) {
        Log(QStringLiteral("ImportaFile> Il server non è stato inizializzato"), lgmErrore);
        GeneraErrore(440, QStringLiteral("ObjVelmora"), QStringLiteral("Il server non è stato inizializzato"));
    }
    if (m_motore.ServerOccupato()) {
        Log(QStringLiteral("ImportaFile> Server occupato"), lgmAvviso);
        return vleiServerOccupato;
    }
    // A few records a document: written to the file in groups.
    const ObjLogs::Gruppo gruppoLog(m_motore.LogMotore());
    Log(QStringLiteral("ImportaFile> Entra"), lgmInformazione);
    enmEsitoImportazione esito = vleiFallito;
    {
        Occupato occupato(m_motore);
        const QString cartella = m_motore.PercorsoApplicazione() + QStringLiteral("/TmpVelSrv");
        try {
            esito = Importa(strNomeFileEsterno, cartella);
        } catch (const std::exception& errore) {
            Log(QStringLiteral("ImportaFile> Importazione interrotta. Errore ") + Descrizione(errore), lgmErrore);
            esito = vleiFallito;
        }
    }
    Log(QStringLiteral("ImportaFile> Esce."), lgmInformazione);
    if (conteggio)
        *conteggio = m_conteggio;
    return esito;
}

enmEsitoImportazione ImportazioneEvl::Importa(const QString& strNomeFileEsterno, const QString& cartella)
{
    if (!QFileInfo(strNomeFileEsterno).isFile()) {
        Log(QStringLiteral("ImportaFile> Il file \"") + strNomeFileEsterno + QStringLiteral("\" non è stato trovato."),
            lgmAvviso);
        m_motore.setErroreVelmora(ovl_NomeFileEsternoNonTrovato);
        return vleiFallito;
    }
    // The private files may hold an e-mail account password: the folder is the engine user's alone, and one
    // put in its place as a link is never followed.
    if (Percorsi::CartellaReale(m_motore.PercorsoApplicazione(), QStringLiteral("TmpVelSrv")))
        GeneraErrore(76, QStringLiteral("ObjVelmora"),
                     QStringLiteral("Impossibile trovare il percorso: '%1' non è una cartella").arg(cartella));
    SoloProprietario(cartella);
    Comuni::SvuotaDirectory(cartella, m_motore.LogMotore());
    // Gone last, once the documents' work files are delivered or removed.
    const ImportazioneInCorso inCorso(cartella, strNomeFileEsterno, m_motore.LogMotore());

    // The arriving file is read and cut piece by piece; the log still names the working copy and the block
    // files that the steps stand for. A first reading counts the blocks for the split's log lines, the
    // second converts and handles them, up to where the first one ended.
    const QString copia = cartella + QLatin1Char('/') + nomeCopia;
    QFile arrivo(strNomeFileEsterno);
    if (!arrivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        GeneraErrore(75, QStringLiteral("ObjVelmora"),
                     QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(strNomeFileEsterno));
    thread_local QByteArray tenuta;
    QByteArray finestra = std::exchange(tenuta, {});   // taken: an import within this one reads into its own
    const auto restituisci = qScopeGuard([&] {
        if (finestra.capacity() <= finestraTenuta)
            tenuta = std::move(finestra);
    });
    SuddivisioneDocumenti conta(m_motore.LogMotore());
    conta.LogInizio();
    const qint64 letti = Leggi(arrivo, -1, false, conta, finestra, [](qint64, const QByteArray&) {});
    conta.LogFine();
    if (conta.Blocchi() == 0) {
        Log(QStringLiteral("ImportaFile> Esce. Il file \"") + copia + QStringLiteral("\" non contiene documenti."),
            lgmAvviso);
        return vleiNessunDocumento;
    }

    m_gruppo = std::make_unique<ScritturaRaggruppata>();
    m_motore.setScritturaRaggruppata(m_gruppo.get());
    const auto consegna = qScopeGuard([this] {
        ConsegnaScritture();
        m_motore.setScritturaRaggruppata(nullptr);
        m_gruppo.reset();
    });
    CorpiDiLavoro corpi;
    m_corpi = &corpi;
    m_cartella = cartella;
    const auto chiudiCorpi = qScopeGuard([this] { m_corpi = nullptr; });
    // The private files in the folder: what the emptying left, then those the documents without body leave.
    const QStringList rimasti = QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System);
    m_privatiInCartella = QSet<QString>(rimasti.begin(), rimasti.end());
    m_eventi.start();
    SuddivisioneDocumenti suddivisione(m_motore.LogMotore());
    Leggi(arrivo, letti, true, suddivisione, finestra,
          [this](qint64 numero, const QByteArray& contenuto) { Elabora(numero, contenuto); });
    arrivo.close();
    m_conteggio.troncato = suddivisione.Troncato();
    if (!ConsegnaScritture())
        return vleiFallito;
    return m_conteggio.rifiutati > 0 || m_conteggio.troncato ? vleiParziale : vleiImportato;
}

qint64 ImportazioneEvl::Leggi(QFile& file, qint64 limite, bool converti, SuddivisioneDocumenti& suddivisione,
                              QByteArray& finestra, const SuddivisioneDocumenti::Blocco& blocco)
{
    if (!file.seek(0))
        GeneraErrore(57, QStringLiteral("ObjVelmora"), QStringLiteral("Errore di I/O del dispositivo"));
    qsizetype tenuti = 0;   // bytes at the front of finestra that the split has not consumed
    qint64 letti = 0;
    for (;;) {
        // an open block that fills the room doubles the next read, so that it is scanned again but a few times
        qint64 quanto = std::max(pezzo, tenuti);
        if (limite >= 0)
            quanto = std::min(quanto, limite - letti);
        if (finestra.size() < tenuti + quanto)
            finestra.resize(tenuti + qsizetype(quanto));
        const qint64 n = quanto > 0 ? file.read(finestra.data() + tenuti, quanto) : 0;
        if (n < 0)
            GeneraErrore(57, QStringLiteral("ObjVelmora"), QStringLiteral("Errore di I/O del dispositivo"));
        if (converti)
            Comuni::ConvertiSenzaNul(finestra.data() + tenuti, qsizetype(n));
        letti += n;
        tenuti += qsizetype(n);
        const bool ultimo = n == 0;
        const qsizetype consumati = suddivisione.Scorri(QByteArrayView(finestra.constData(), tenuti), ultimo, blocco);
        if (ultimo)
            return letti;
        std::memmove(finestra.data(), finestra.constData() + consumati, size_t(tenuti - consumati));
        tenuti -= consumati;
    }
}

void ImportazioneEvl::Elabora(qint64 numero, const QByteArray& contenuto)
{
    switch (ElaboraBlocco(numero, contenuto)) {
    case EsitoBlocco::Accodato:
        ++m_conteggio.accodati;
        if (++m_daConsegnare >= documentiPerConsegna)
            AvviaConsegna();
        break;
    case EsitoBlocco::Rifiutato: ++m_conteggio.rifiutati; break;
    case EsitoBlocco::GiaPresente: ++m_conteggio.giaPresenti; break;
    case EsitoBlocco::Comando: ++m_conteggio.comandi; break;
    }
    if (m_eventi.elapsed() >= intervalloEventiMs) {
        m_motore.LasciaPassareEventi();
        m_eventi.restart();
    }
}

void ImportazioneEvl::AvviaConsegna()
{
    m_daConsegnare = 0;
    AttendiConsegna();
    if (!m_gruppo || m_gruppo->Vuota())
        return;
    m_inConsegna = std::exchange(m_gruppo, std::make_unique<ScritturaRaggruppata>());
    m_motore.setScritturaRaggruppata(m_gruppo.get());
    m_consegna = std::async(std::launch::async, [gruppo = m_inConsegna.get()] { return gruppo->Consegna(); });
}

bool ImportazioneEvl::AttendiConsegna()
{
    if (!m_consegna.valid())
        return true;
    while (m_consegna.wait_for(std::chrono::milliseconds(intervalloEventiMs)) != std::future_status::ready)
        m_motore.LasciaPassareEventi();
    const QStringList mancati = m_consegna.get();
    m_inConsegna.reset();
    for (const QString& file : mancati)
        Log(QStringLiteral("ImportaFile> Impossibile scrivere su disco il file '%1'").arg(file), lgmErrore);
    m_consegnaMancata = m_consegnaMancata || !mancati.isEmpty();
    return mancati.isEmpty();
}

bool ImportazioneEvl::ConsegnaScritture()
{
    AvviaConsegna();
    AttendiConsegna();
    return !m_consegnaMancata;
}

// A private file of the folder removed; one never there is not looked for.
void ImportazioneEvl::Rimuovi(const QString& privato)
{
    if (m_privatiInCartella.remove(QFileInfo(privato).fileName()))
        QFile::remove(privato);
}

ImportazioneEvl::EsitoBlocco ImportazioneEvl::ElaboraBlocco(qint64 numero, const QByteArray& contenuto)
{
    const auto blocco = [numero] { return SuddivisioneDocumenti::NomeBlocco(numero); };   // for the log alone
    const enmTipoDocumento tipo = Comuni::DeterminaFormatoDocumento(contenuto, m_motore.LogMotore());
    if (tipo == vltdComando) {
        ConsegnaScritture();   // a command acts on documents whose files are all in place
        try {
            return ComandoDocumento(m_motore).ElaboraFileComando(contenuto) ? EsitoBlocco::Comando : EsitoBlocco::Rifiutato;
        } catch (const std::exception& errore) {
            Log(QStringLiteral("ElaboraFileComando> Errore ") + Descrizione(errore), lgmErrore);
            return EsitoBlocco::Rifiutato;
        }
    }
    if (tipo != vltdFax && tipo != vltdStampa && tipo != vltdEmail) {
        Log(QStringLiteral("ImportaFile> Formato file non valido \"") + blocco() + QLatin1Char('"'), lgmAvviso);
        m_motore.setErroreVelmora(ovl_TipoDocumentoSconosciuto);
        return EsitoBlocco::Rifiutato;
    }
    std::unique_ptr<ImportatoreDocumento> importatore;
    if (tipo == vltdFax)
        importatore = std::make_unique<ImportatoreFax>(m_motore);
    else if (tipo == vltdStampa)
        importatore = std::make_unique<ImportatoreStampa>(m_motore);
    else
        importatore = std::make_unique<ImportatoreEmail>(m_motore);
    QString privato;
    try {
        privato = importatore->Importa(contenuto, m_cartella, *m_corpi);
    } catch (const std::exception& errore) {
        Log(QStringLiteral("ImportaFile> Errore nella lettura del documento ") + blocco() + QStringLiteral(": ")
                + Descrizione(errore),
            lgmErrore);
        privato.clear();
    }
    EsitoBlocco esito = importatore->GiaInserito() ? EsitoBlocco::GiaPresente : EsitoBlocco::Rifiutato;
    if (privato.isEmpty()) {
        Log(QStringLiteral("ImportaFile> File non valido \"") + blocco() + QLatin1Char('"'), lgmAvviso);
    } else {
        try {
            if (m_motore.ImportaFilePrivato(tipo, privato, importatore->ContenutoPrivato()))
                esito = EsitoBlocco::Accodato;
        } catch (const std::exception& errore) {
            Log(QStringLiteral("ImportaFile> Errore nel passaggio del documento alla lista: ") + Descrizione(errore),
                lgmErrore);
        }
        Rimuovi(privato);   // one left by an earlier document without body of the same id
    }
    // An e-mail's private file (which may hold the account password) never reaches the folder; one of its
    // name left by an earlier document goes as well.
    const QString& scritto = importatore->FileScritto();
    if (privato.isEmpty() && !scritto.isEmpty())
        m_privatiInCartella.insert(QFileInfo(scritto).fileName());   // written, or part of it
    if (tipo == vltdEmail && !scritto.isEmpty())
        Rimuovi(scritto);
    return esito;
}
