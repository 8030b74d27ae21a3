/*
 * Lets tests set up formats, documents and pages by hand and print them through an engine whose
 * log lines and error codes can be read back. Some setters are reached through member pointers and
 * wrapped as plain static functions. A test builds the engine, imports a document, adds pages to
 * it, each with its own text file on disk, and then prints. The files go below one temporary
 * folder, which outlives the engine.
 */
#pragma once

#include "common/testsupport/CartellaTemporanea.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ObjPaginaDocumento.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/StampaPagine.h"
#include "engine/formats/frmNeed.h"
#include "engine/formats/testsupport/ProvaFormati.h"
#include "engine/queues/CProprietaStampa.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/print/CupsPrintControl.h"

#include "common/VelmoraError.h"

#include <QFont>
#include <QPainter>
#include <QList>
#include <QStringList>
#include <memory>

// Test access for the page image and page printing tests.
namespace ProvaStampaPagineCampi {

// The friend Campo is defined only when the template is instantiated, and it returns the member
// pointer given as Membro. Access is not checked on the arguments of an explicit instantiation, so
// even a private member can be named there and its pointer handed out without touching the class.
template <typename Etichetta, typename Etichetta::Tipo Membro>
struct Accesso {
    friend typename Etichetta::Tipo Campo(Etichetta) { return Membro; }
};

// Nome serves both as tag type and as setter name, so it must be spelled like the member, and
// TipoValore must be the exact parameter type or the pointer does not fit Tipo. The tag declares
// Campo so that a call with the tag finds it by argument-dependent lookup; the instantiation
// supplies the body.
#define PROVA_SETTER(Nome, TipoValore)                                                   \
    struct Nome {                                                                          \
        using Tipo = void (ObjFormatoPagina::*)(TipoValore);                               \
        friend Tipo Campo(Nome);                                                           \
    };                                                                                     \
    template struct Accesso<Nome, &ObjFormatoPagina::Nome>;

PROVA_SETTER(setFileImmagine, const QString&)
PROVA_SETTER(setIDFormatoRetro, const QString&)
PROVA_SETTER(setAltezzaCarattere, qint16)
#undef PROVA_SETTER

#define PROVA_DATI(Nome, TipoValore)                                                     \
    struct Nome {                                                                          \
        using Tipo = void (CDatiStampa::*)(TipoValore);                                    \
        friend Tipo Campo(Nome);                                                           \
    };                                                                                     \
    template struct Accesso<Nome, &CDatiStampa::Nome>;

PROVA_DATI(setDimensionePagina, enmDimensioneStampa)
PROVA_DATI(setOrientamento, enmOrientamentoStampa)
#undef PROVA_DATI

} // namespace ProvaStampaPagineCampi

// Holds no state. A further setter reached by member pointer needs a macro line above and a
// wrapper here.
class ProvaStampaPagine {
public:
    // The empty tag object picks the matching Campo overload, and the pointer it returns is
    // applied to f.
    static void FileImmagine(ObjFormatoPagina& f, const QString& v)
    {
        (f.*Campo(ProvaStampaPagineCampi::setFileImmagine{}))(v);
    }
    static void IDFormatoRetro(ObjFormatoPagina& f, const QString& v)
    {
        (f.*Campo(ProvaStampaPagineCampi::setIDFormatoRetro{}))(v);
    }
    static void AltezzaCarattere(ObjFormatoPagina& f, qint16 v)
    {
        (f.*Campo(ProvaStampaPagineCampi::setAltezzaCarattere{}))(v);
    }
    // Folder and file name are stored apart, and no file is created here:
    // MotorePagineProva::Pagina writes it first.
    static void Testo(ObjPaginaDocumento& p, const QString& cartella, const QString& nome)
    {
        p.setPercorsoFileTesto(cartella);
        p.setNomeFileTesto(nome);
    }
    static void Formato(ObjPaginaDocumento& p, std::shared_ptr<ObjFormatoPagina> f) { p.setFormatoPagina(std::move(f)); }
    static void Copertina(ObjPaginaDocumento& p, bool v) { p.setCopertina(v); }
    static void Numero(ObjPaginaDocumento& p, qint32 v) { p.setNumeroPagina(v); }
    // The print data's paper size and orientation.
    static void Dati(ObjDocumento& d, enmDimensioneStampa dimensione, enmOrientamentoStampa orientamento)
    {
        (d.DatiStampa()->*Campo(ProvaStampaPagineCampi::setDimensionePagina{}))(dimensione);
        (d.DatiStampa()->*Campo(ProvaStampaPagineCampi::setOrientamento{}))(orientamento);
    }
    // The four numbers are fixed at 0, so a test varies just the two flags.
    static bool StampaPerDocumento(ObjPaginaDocumento& p, ControlloImmagine& lead, PrintControl& stampante,
                                   bool ignoraFronteRetro, bool proporzioni = false)
    {
        return StampaPagine::PerDocumento(p, lead, stampante, ignoraFronteRetro, 0, 0, 0, 0, proporzioni);
    }
};

// An engine prepared for page drawing and printing: the document list, the character commands, the format
// collection with one front format "F1" (background "sfondo.bmp", 1 bit, or the file given) and the print
// settings; the log lines and the page and document errors are kept.
struct MotorePagineProva {
    // Declared first and so destroyed last: the folder is still there while the engine shuts down.
    CartellaTemporanea cartella;
    // The lambdas connected in the constructor write into this list and the two below, so all
    // three must be declared before engine to outlive it.
    QStringList righe;
    QList<int> erroriPagina;
    QList<int> erroriDocumento;
    std::shared_ptr<ColFormatiPagine> formati = std::make_shared<ColFormatiPagine>();
    // The "F1" format, which Pagina uses when no other is given; a change to it reaches each page
    // that shares it.
    std::shared_ptr<ObjFormatoPagina> formato;
    ObjVelmora engine;   // last: it goes first
    // Not owned: the address of the list that Prepara returns by reference.
    ColListaDocumenti* lista = nullptr;

    // With an empty sfondoF1 a framed 850 x 1100 background is drawn; any other text is used as
    // the image path as it stands.
    explicit MotorePagineProva(const QString& sfondoF1 = {})
    {
        lista = &ProvaDocumenti::Prepara(engine, cartella.path());
        ProvaObjVelmora::setComandiCaratteri(engine, std::make_shared<CComandiCaratteri>());
        ProvaObjVelmora::setProprietaStampa(engine, std::make_shared<CProprietaStampa>());
        // The collection is linked to the engine before NuovoFormato adds the first format to it.
        ProvaFormati::Collega(*formati, &engine);
        ProvaObjVelmora::setFormatiPagine(engine, formati);
        formato = NuovoFormato(QStringLiteral("F1"),
                               sfondoF1.isEmpty() ? Sfondo(QStringLiteral("sfondo.bmp"), 850, 1100, 1) : sfondoF1);
        // Connected last, so righe holds nothing from the set-up. A direct connection runs the
        // lambda inside the emit, so the line is already there when the tested call returns. The
        // lambda holds this: the object must stay where it was built.
        QObject::connect(ProvaObjVelmora::objLog(engine), &ObjLogs::ObjLogsAventoAccodato, &engine,
                         [this](const QString& testo, LogTipiEventi) { righe << testo; }, Qt::DirectConnection);
        // Codes are kept as plain int in the order they were raised, so a test can compare the
        // whole list.
        QObject::connect(&engine, &ObjVelmora::ObjPaginaDocumentoError, &engine,
                         [this](enmObjPaginaDocumentoError c) { erroriPagina << int(c); }, Qt::DirectConnection);
        QObject::connect(&engine, &ObjVelmora::ObjDocumentoError, &engine,
                         [this](enmObjDocumentoError c, ObjDocumento*) { erroriDocumento << int(c); },
                         Qt::DirectConnection);
    }

    // A white background image with a black frame, written into the folder.
    QString Sfondo(const QString& nome, int larghezza, int altezza, int bits)
    {
        ControlloImmagine immagine;
        immagine.CreaBitmap(larghezza, altezza, bits);
        // The frame runs 10 pixels inside the edge: for 850 x 1100 its lines lie at x 10 and 840
        // and at y 10 and 1090.
        immagine.Disegna([&](QPainter& p) { p.drawRect(10, 10, larghezza - 20, altezza - 20); });
        const QString file = cartella.file(nome);
        immagine.Salva(file, FormatoFile::Bmp);
        return file;
    }

    // The format is filled before it is added, so the collection never receives a half-set one.
    // The caller gets the same shared object and can still change it afterwards.
    std::shared_ptr<ObjFormatoPagina> NuovoFormato(const QString& chiave, const QString& sfondo)
    {
        auto f = ProvaFormati::Formato(chiave);
        ProvaStampaPagine::FileImmagine(*f, sfondo);
        ProvaStampaPagine::AltezzaCarattere(*f, 240);
        f->setFontDecimi(QFont(QStringLiteral("Courier New"), 10));
        f->setLarghezzaDecimi(144);
        f->setMargineSinistro(300);
        f->setMargineSuperiore(300);
        ProvaFormati::AddFormato(*formati, f);
        return f;
    }

    // An imported document of that type (1 fax, 2 print, ...) with its print data naming stampante.
    ObjDocumento* Documento(const QString& id, int tipo = 2, const QString& stampante = QStringLiteral("Ufficio"))
    {
        // Only type 1 is imported as a fax, and stampante is then ignored. Any other type starts
        // as a print document.
        const FilePrivatoDiProva file =
            tipo == 1 ? FilePrivatoDiProva::Fax(id) : FilePrivatoDiProva::Stampa(id, stampante);
        ObjDocumento* d = tipo == 1 ? ProvaDocumenti::ImportaFax(*lista, cartella.scrivi(QStringLiteral("p") + id, file.bytes()))
                                    : ProvaDocumenti::ImportaStampa(*lista, cartella.scrivi(QStringLiteral("p") + id, file.bytes()));
        // Type 3, for example, is imported as a print and renumbered here. A failed import is
        // passed on as null, so check the result before handing it to Pagina.
        if (d && tipo != 1 && tipo != 2)
            ProvaDocumenti::setTipoDocumento(*d, static_cast<enmTipoDocumento>(tipo));
        return d;
    }

    // Adds page numero to the document with a text file of those rows, on format f (nullptr: "F1").
    ObjPaginaDocumento& Pagina(ObjDocumento& d, qint32 numero, const QStringList& righeTesto = {QStringLiteral("PROVA")},
                               std::shared_ptr<ObjFormatoPagina> f = nullptr)
    {
        ProvaPagine::Aggiungi(*d.Pagine(), numero);
        // The page just added is taken to be the last one, at index count - 1.
        ObjPaginaDocumento& pagina = *d.Pagine()->ItemPagina(d.Pagine()->CountPagine() - 1);
        const QString relativa = QStringLiteral("TmpVelSrv/") + d.IdDocumento();
        QByteArray testo;
        // The default row becomes 1,"PROVA" with a CR LF end. Quotes inside a row are not doubled,
        // so rows should hold none, and characters outside Latin-1 are lost.
        for (qsizetype i = 0; i < righeTesto.size(); ++i)
            testo += QByteArray::number(i + 1) + ",\"" + righeTesto.at(i).toLatin1() + "\"\r\n";
        // The number is padded to three digits: page 7 gives Pag_007.txt, page 1234 gives
        // Pag_1234.txt.
        const QString nome = QStringLiteral("Pag_%1.txt").arg(numero, 3, 10, QLatin1Char('0'));
        cartella.scrivi(relativa + QLatin1Char('/') + nome, testo);
        ProvaStampaPagine::Testo(pagina, cartella.file(relativa), nome);
        ProvaStampaPagine::Formato(pagina, f ? f : formato);
        return pagina;
    }

    // Matches part of a line, with case significant, so a test can leave out the variable rest of
    // a message.
    bool HaRiga(const QString& testo) const
    {
        for (const QString& riga : righe)
            if (riga.contains(testo))
                return true;
        return false;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds 1.
    qsizetype ContaRighe(const QString& testo) const
    {
        qsizetype n = 0;
        for (const QString& riga : righe)
            n += riga.contains(testo) ? 1 : 0;
        return n;
    }

    // The PDF printer of PrintPRO, writing into the folder "pdf".
    QString StampantePdf()
    {
        const QString nome = QStringLiteral("Velmora PDF Prova");
        QDir(cartella.path()).mkpath(QStringLiteral("pdf"));
        // Both controls get the same printer name and folder. The cast to a reference throws
        // std::bad_cast if a control is not a CupsPrintControl, so a wrong set-up stops the test
        // at once.
        for (PrintControl* c : {&frmNeed::Istanza().PrintPRO(), &frmNeed::Istanza().PrintPROCheck()})
            dynamic_cast<CupsPrintControl&>(*c).setPdfPrinter(nome, cartella.file(QStringLiteral("pdf")));
        return nome;
    }
};
