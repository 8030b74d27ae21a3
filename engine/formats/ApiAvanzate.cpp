#include "engine/formats/ApiAvanzate.h"

#include "common/ErrorReport.h"
#include "common/FileDiLavoro.h"
#include "common/VelmoraError.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/MotoreDocumenti.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/imaging/UnitaPagina.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSqlRecord>
#include <QTextDocument>
#include <QThread>

#include <cerrno>
#include <limits>
#include <memory>
#include <utility>

#include <unistd.h>

namespace {

const QString Modulo = QStringLiteral("ApiAvanzate");

constexpr int LarghezzaFrontespizio = 786;
constexpr int AltezzaFrontespizio = 1100;
constexpr int LarghezzaFax = 1728;
constexpr int AltezzaFax = 2156;
constexpr qint64 Blocco = 32768;

void Log(MotoreDocumenti* motore, const QString& testo, LogTipiEventi tipo)
{
    if (motore)
        motore->EventoLog(testo, tipo);
}

// DAO's number for a field the record does not hold.
constexpr long ElementoNonTrovato = 3265;

// The file holds these bytes already (formats reloaded unchanged): it is left as it is.
bool GiaScritto(const QString& file, const QByteArray& dati)
{
    QFile presente(file);
    return presente.size() == dati.size() && presente.open(QIODevice::ReadOnly) && presente.readAll() == dati;
}

void ScriviTutto(int fd, const char* dati, qint64 quanti)
{
    while (quanti > 0) {
        const ssize_t scritti = ::write(fd, dati, static_cast<size_t>(quanti));
        if (scritti < 0 && errno == EINTR)
            continue;
        if (scritti <= 0)
            GeneraErrore(57, NomeMotore(), QStringLiteral("Errore di I/O sul dispositivo"));
        dati += scritti;
        quanti -= scritti;
    }
}

// The work file of a write, removed unless it took its final name.
struct FileInScrittura {
    QString percorso;
    int fd = -1;
    bool consegnato = false;
    ~FileInScrittura()
    {
        if (fd >= 0)
            ::close(fd);
        if (!consegnato)
            ::unlink(QFile::encodeName(percorso).constData());
    }
};

// The file is derived data: the field keeps the original, and every load of the formats compares the file with
// the field before the format uses it (GiaScritto), so a file that a system crash left short or stale is written
// again then. It therefore takes no sync of its own; written under a work name and renamed into place, it is
// never found half-written at its name, even when the process dies during the write.
void ScriviBlocchi(const QString& file, const QByteArray& dati)
{
    if (GiaScritto(file, dati))
        return;
    FileInScrittura lavoro;
    lavoro.percorso = FileDiLavoro::Nuovo(file, nullptr, &lavoro.fd);
    if (lavoro.percorso.isEmpty())
        GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file"));
    // the short chunk first, then the full blocks, as the field is read
    const qint64 resto = dati.size() % Blocco;
    ScriviTutto(lavoro.fd, dati.constData(), resto);
    for (qint64 inizio = resto; inizio < dati.size(); inizio += Blocco)
        ScriviTutto(lavoro.fd, dati.constData() + inizio, Blocco);
    const int fd = std::exchange(lavoro.fd, -1);
    if (::close(fd) != 0)
        GeneraErrore(57, NomeMotore(), QStringLiteral("Errore di I/O sul dispositivo"));
    if (::rename(QFile::encodeName(lavoro.percorso).constData(), QFile::encodeName(file).constData()) != 0)
        GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al percorso/file"));
    lavoro.consegnato = true;
}

// The rich text laid out on one cover page at the drawing resolution; what does not fit is cut off.
void DisegnaTestoFrontespizio(ControlloImmagine& testo, const QTextDocument& rtbTesto)
{
    std::unique_ptr<QTextDocument> pagina(rtbTesto.clone());
    testo.Disegna([&](QPainter& p) {
        pagina->documentLayout()->setPaintDevice(p.device());
        pagina->setPageSize(QSizeF(LarghezzaFrontespizio, AltezzaFrontespizio));
        p.setRenderHint(QPainter::TextAntialiasing, false);
        QFont font = pagina->defaultFont();
        font.setStyleStrategy(QFont::NoAntialias);
        pagina->setDefaultFont(font);
        pagina->drawContents(&p, QRectF(0, 0, LarghezzaFrontespizio, AltezzaFrontespizio));
    });
}

} // namespace

namespace ApiAvanzate {

qint32 ScanAlign(qint32 lngpwidth)
{
    if (lngpwidth > std::numeric_limits<qint32>::max() - 3)
        GeneraErrore(6, NomeMotore(), QStringLiteral("Overflow"));
    return (lngpwidth + 3) & ~qint32(3);
}

qint64 WriteBLOB(const QString& strFileDestinazione, const QSqlRecord& objRecordset, const QString& strNomeField,
                 MotoreDocumenti* motore)
{
    Log(motore, QStringLiteral("WriteBLOB> Entra"), lgmInformazione);
    try {
        if (objRecordset.indexOf(strNomeField) < 0)
            GeneraErrore(ElementoNonTrovato, NomeMotore(), QStringLiteral("Elemento non trovato in questo insieme."));
        const QByteArray dati = objRecordset.value(strNomeField).toByteArray();
        if (dati.isEmpty()) {
            Log(motore, QStringLiteral("WriteBLOB> Il campo '") + strNomeField + QStringLiteral("' è vuoto"),
                lgmInformazione);
            return 0;
        }
        ScriviBlocchi(strFileDestinazione, dati);
        Log(motore, QStringLiteral("WriteBLOB> Esce"), lgmInformazione);
        return dati.size();
    } catch (const VelmoraError& errore) {
        Log(motore, QStringLiteral("WriteBLOB> Errore: '") + QString::number(errore.Number()) + QLatin1Char(' ')
                        + errore.Description() + QStringLiteral("'. File '") + strFileDestinazione + QLatin1Char('\''),
            lgmErrore);
        return -errore.Number();
    }
}

void GeneraImmagineFrontespizio(const QString& strFileImmagineSorgente, const QString& strFileImmagineDestinazione,
                                const QTextDocument& rtbTesto)
{
    try {
        ControlloImmagine pagina;
        pagina.CreaBitmap(LarghezzaFrontespizio, AltezzaFrontespizio, 1);
        ControlloImmagine testo;
        testo.CreaBitmap(LarghezzaFrontespizio, AltezzaFrontespizio, 1);
        DisegnaTestoFrontespizio(testo, rtbTesto);

        if (QFileInfo(strFileImmagineSorgente).isFile()) {
            ControlloImmagine sfondo;
            sfondo.Carica(strFileImmagineSorgente);
            pagina.Combina(0, 0, LarghezzaFrontespizio, AltezzaFrontespizio, sfondo, 0, 0, ModoCombina::XorNero);
        }
        pagina.Combina(0, 0, LarghezzaFrontespizio, AltezzaFrontespizio, testo, 0, 0, ModoCombina::XorNero);

        pagina.setRisoluzione(UnitaPagina::DpiDisegno, UnitaPagina::DpiDisegno);
        pagina.Salva(strFileImmagineDestinazione, FormatoFile::Bmp, 1);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Modulo, QStringLiteral("GeneraImmagineFrontespizio"), errore);
    }
}

void DimensionaPaginaFax(const QString& BMPImaginePagina, ControlloImmagine& leadMain, MotoreDocumenti* motore)
{
    Log(motore, QStringLiteral("DimensionaPaginaFax> Entra"), lgmInformazione);
    try {
        if (!QFileInfo(BMPImaginePagina).isFile()) {
            Log(motore, QStringLiteral("DimensionaPaginaFax> Impossibile trovare il file immagine '") + BMPImaginePagina
                            + QStringLiteral("' della pagina"),
                lgmErrore);
            Log(motore, QStringLiteral("DimensionaPaginaFax> Esce"), lgmInformazione);
            return;
        }
        ControlloImmagine immagine;
        immagine.Carica(BMPImaginePagina);
        if (immagine.BitsPerPixel() != 1)
            immagine.CambiaColori(1, Tavolozza::Fixed, Dither::None);

        leadMain.CreaBitmap(LarghezzaFax, AltezzaFax, 1);
        leadMain.Riempi(Qt::white);
        leadMain.Combina(0, 0, std::min(immagine.Larghezza(), LarghezzaFax), std::min(immagine.Altezza(), AltezzaFax),
                         immagine, 0, 0, ModoCombina::Copia);
        leadMain.setRisoluzione(200, 196);
        Log(motore, QStringLiteral("DimensionaPaginaFax> Esce"), lgmInformazione);
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(Modulo, QStringLiteral("DimensionaPaginaFax"), errore);
    }
}

void Wait(qint32 lngMillisecondi)
{
    QThread::msleep(lngMillisecondi <= 0 ? 1 : static_cast<unsigned long>(lngMillisecondi));
}

} // namespace ApiAvanzate
