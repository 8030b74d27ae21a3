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
#include "engine/import/MotoreImportazione.h"
#include "engine/import/SuddivisioneDocumenti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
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

// Advice to the system on the pages of pagina bytes that lie whole in a buffer's room.
void Consiglia(QByteArray& buffer, quintptr pagina, int consiglio)
{
    const auto inizio = (quintptr(buffer.data()) + pagina - 1) & ~(pagina - 1);
    const auto fine = (quintptr(buffer.data()) + quintptr(buffer.capacity())) & ~(pagina - 1);
    if (fine > inizio)
        ::madvise(reinterpret_cast<void*>(inizio), fine - inizio, consiglio);
}

// The whole file into contenuto, converted piece by piece as it is read, while each piece is still in the
// cache; false on a read error. contenuto's room is used again where it is large enough.
bool LeggiSenzaNul(QFile& file, QByteArray& contenuto)
{
    constexpr qsizetype pezzo = 256 * 1024;
    const qsizetype attesi = qsizetype(std::max<qint64>(file.size(), 0)) + 1;
    if (contenuto.capacity() < attesi) {
        contenuto = QByteArray();   // the old room goes before the new one is taken
        contenuto = QByteArray(attesi, Qt::Uninitialized);
        // in huge pages, where the system gives them: far fewer page faults as it fills
        Consiglia(contenuto, 2 * 1024 * 1024, MADV_HUGEPAGE);
    } else {
        contenuto.resize(attesi);
    }
    qsizetype letti = 0;
    for (;;) {
        if (letti == contenuto.size())
            contenuto.resize(letti + pezzo);   // the file grew while it was read
        const qint64 n = file.read(contenuto.data() + letti, std::min(pezzo, contenuto.size() - letti));
        if (n < 0)
            return false;
        if (n == 0)
            break;
        Comuni::ConvertiSenzaNul(contenuto.data() + letti, qsizetype(n));
        letti += qsizetype(n);
    }
    contenuto.truncate(letti);
    return true;
}

// The room that arriving files are read into stays with the thread for its next import, up to this size: a
// fresh buffer makes the system clear every page of it again.
constexpr qsizetype bufferTenuto = qsizetype(256) * 1024 * 1024;


} // namespace

ImportazioneEvl::ImportazioneEvl(MotoreImportazione& motore, qint32 massimoDocumenti)
    : m_motore(motore), m_massimoDocumenti(massimoDocumenti)
{
}

void ImportazioneEvl::Log(const QString& testo, int tipo) const
{
    if (ObjLogs* log = m_motore.LogMotore())
        log->EventoLog(testo, static_cast<LogTipiEventi>(tipo));
}

enmEsitoImportazione ImportazioneEvl::ImportaFileEvl(const QString& strNomeFileEsterno)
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

    // The arriving file is read once and converted and cut in memory; the log still names the working copy
    // and the block files that the steps stand for.
    const QString copia = cartella + QLatin1Char('/') + nomeCopia;
    QFile arrivo(strNomeFileEsterno);
    if (!arrivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        GeneraErrore(75, QStringLiteral("ObjVelmora"),
                     QStringLiteral("Errore di accesso al percorso/file: '%1'").arg(strNomeFileEsterno));
    thread_local QByteArray tenuto;
    QByteArray contenuto = std::exchange(tenuto, {});   // taken: an import within this one reads into its own
    const auto restituisci = qScopeGuard([&] {
        if (contenuto.capacity() <= bufferTenuto) {
            // its pages go back to the system should it need the memory, and are used again as they are if not
            Consiglia(contenuto, quintptr(::sysconf(_SC_PAGESIZE)), MADV_FREE);
            tenuto = std::move(contenuto);
        }
    });
    if (!LeggiSenzaNul(arrivo, contenuto))
        GeneraErrore(57, QStringLiteral("ObjVelmora"), QStringLiteral("Errore di I/O del dispositivo"));
    arrivo.close();

    SuddivisioneDocumenti suddivisione(m_motore.LogMotore(), m_massimoDocumenti);
    const std::vector<QByteArray> blocchi = suddivisione.Suddividi(contenuto);   // in contenuto's bytes
    if (blocchi.empty()) {
        Log(QStringLiteral("ImportaFile> Esce. Il file \"") + copia + QStringLiteral("\" non contiene documenti."),
            lgmAvviso);
        return vleiNessunDocumento;
    }
    ScritturaRaggruppata gruppo;
    m_gruppo = &gruppo;
    m_motore.setScritturaRaggruppata(&gruppo);
    const auto consegna = qScopeGuard([this] {
        m_motore.setScritturaRaggruppata(nullptr);
        ConsegnaScritture();
        m_gruppo = nullptr;
    });
    CorpiDiLavoro corpi;
    m_corpi = &corpi;
    const auto chiudiCorpi = qScopeGuard([this] { m_corpi = nullptr; });
    // The private files in the folder: what the emptying left, then those the documents without body leave.
    const QStringList rimasti = QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System);
    m_privatiInCartella = QSet<QString>(rimasti.begin(), rimasti.end());
    for (size_t i = 0; i < blocchi.size(); ++i)
        ElaboraBlocco(qint32(i + 1), blocchi[i], cartella);
    const bool suDisco = ConsegnaScritture();
    return suddivisione.OltreIlLimite() || !suDisco ? vleiFallito : vleiImportato;
}

// False when a filed document's file could not be made durable (each one is logged).
bool ImportazioneEvl::ConsegnaScritture()
{
    if (!m_gruppo || m_gruppo->Vuota())
        return true;
    const QStringList mancati = m_gruppo->Consegna();
    for (const QString& file : mancati)
        Log(QStringLiteral("ImportaFile> Impossibile scrivere su disco il file '%1'").arg(file), lgmErrore);
    return mancati.isEmpty();
}

// A private file of the folder removed; one never there is not looked for.
void ImportazioneEvl::Rimuovi(const QString& privato)
{
    if (m_privatiInCartella.remove(QFileInfo(privato).fileName()))
        QFile::remove(privato);
}

void ImportazioneEvl::ElaboraBlocco(qint32 numero, const QByteArray& contenuto, const QString& cartella)
{
    const auto blocco = [numero] { return SuddivisioneDocumenti::NomeBlocco(numero); };   // for the log alone
    const enmTipoDocumento tipo = Comuni::DeterminaFormatoDocumento(contenuto, m_motore.LogMotore());
    if (tipo == vltdComando) {
        ConsegnaScritture();   // a command acts on documents whose files are all in place
        try {
            ComandoDocumento(m_motore).ElaboraFileComando(contenuto);
        } catch (const std::exception& errore) {
            Log(QStringLiteral("ElaboraFileComando> Errore ") + Descrizione(errore), lgmErrore);
        }
    } else if (tipo == vltdFax || tipo == vltdStampa || tipo == vltdEmail) {
        std::unique_ptr<ImportatoreDocumento> importatore;
        if (tipo == vltdFax)
            importatore = std::make_unique<ImportatoreFax>(m_motore);
        else if (tipo == vltdStampa)
            importatore = std::make_unique<ImportatoreStampa>(m_motore);
        else
            importatore = std::make_unique<ImportatoreEmail>(m_motore);
        QString privato;
        try {
            privato = importatore->Importa(contenuto, cartella, *m_corpi);
        } catch (const std::exception& errore) {
            Log(QStringLiteral("ImportaFile> Errore nella lettura del documento ") + blocco() + QStringLiteral(": ")
                    + Descrizione(errore),
                lgmErrore);
            privato.clear();
        }
        if (privato.isEmpty()) {
            Log(QStringLiteral("ImportaFile> File non valido \"") + blocco() + QLatin1Char('"'), lgmAvviso);
        } else {
            try {
                m_motore.ImportaFilePrivato(tipo, privato, importatore->ContenutoPrivato());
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
    } else {
        Log(QStringLiteral("ImportaFile> Formato file non valido \"") + blocco() + QLatin1Char('"'), lgmAvviso);
        m_motore.setErroreVelmora(ovl_TipoDocumentoSconosciuto);
    }
}
