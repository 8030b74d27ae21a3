#include "bench/TestoPagine.h"
#include "bench/lavori/Lavori.h"
#include "components/printerinfo/ObjInfoStampanti.h"
#include "components/printerstatus/testsupport/ProvaStatusStampante.h"
#include "engine/channels/CDatiEmail.h"
#include "engine/document/testsupport/FilePrivatoDiProva.h"
#include "engine/document/testsupport/ProvaDocumenti.h"
#include "engine/document/testsupport/ProvaStampaPagine.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/ColFormatiPagine.h"
#include "engine/formats/frmNeed.h"
#include "engine/formats/testsupport/ProvaFormati.h"
#include "engine/queues/CProprietaStampa.h"
#include "engine/queues/testsupport/ProvaProprietaFax.h"
#include "platform/print/CupsPrintControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>

namespace {

const QString idDocumento = QStringLiteral("BENCHPDF");
const QString stampantePdf = QStringLiteral("Velmora PDF Bench");

// The engine on the folder given, as it stands after its start: the document list and the channels, the
// character commands, the default format and the bench's format "01" for the document's customer in English (the
// tests' e-mails' language): 78 columns, 66 rows of 770 twips over the background file; the printers read from
// the print server, the e-mail settings naming the PDF printer that writes into the folder "pdf", and the
// asynchronous mode (the engine's long work lets the application's events through).
struct MotorePdf {
    std::shared_ptr<ColFormatiPagine> formati = std::make_shared<ColFormatiPagine>();
    std::shared_ptr<ObjInfoStampanti> info;
    ObjVelmora engine;   // last: it goes first
    ColListaDocumenti* lista = nullptr;

    MotorePdf(const QString& cartella, const QString& sfondo)
    {
        lista = &ProvaDocumenti::Prepara(engine, cartella);
        ProvaObjVelmora::setComandiCaratteri(engine, std::make_shared<CComandiCaratteri>());
        ProvaObjVelmora::setProprietaStampa(engine, std::make_shared<CProprietaStampa>());
        ProvaProprietaFax::Collega(ProvaDocumenti::ProprietaFax(engine), &engine);
        ProvaFormati::Collega(*formati, &engine);
        ProvaObjVelmora::setFormatiPagine(engine, formati);
        ProvaFormati::CreaFormatoDiDefault(*formati);
        auto formato = ProvaFormati::Formato(QStringLiteral("F01ABCD01S1IN") + QString::number(int(vltdEmail)));
        ProvaStampaPagine::FileImmagine(*formato, sfondo);
        ProvaStampaPagine::AltezzaCarattere(*formato, 770);
        formato->setFontDecimi(QFont(QStringLiteral("Courier New"), 38));
        formato->setLarghezzaDecimi(450);
        formato->setMargineSinistro(300);
        formato->setMargineSuperiore(300);
        formato->setLunghezzaModulo(TestoPagine::Righe);
        ProvaFormati::AddFormato(*formati, formato);
        const QString pdf = cartella + QStringLiteral("/pdf");
        QDir().mkpath(pdf);
        for (PrintControl* c : {&frmNeed::Istanza().PrintPRO(), &frmNeed::Istanza().PrintPROCheck()})
            dynamic_cast<CupsPrintControl&>(*c).setPdfPrinter(stampantePdf, pdf);
        info = std::make_shared<ObjInfoStampanti>(ProvaStatusStampante::Contesto(true));
        ProvaObjVelmora::setPrinterInfo(engine, info);
        CProprietaEmail& email = ProvaDocumenti::ProprietaEmail(engine);
        email.setNomeStampanteAcrobat(stampantePdf);
        email.setPercorsoFilePdf(pdf);
        // as the console starts the engine
        engine.setModoAsincrono(true);
    }
};

} // namespace

int Lavori::PreparaPdf(const QStringList& argomenti)
{
    const int pagine = argomenti.value(1).toInt();
    MotorePdf m(argomenti.value(0), argomenti.value(2));
    // the e-mail's fields as the tests write them, its two bodies the bench text, the format named on the first row
    QByteArray file = FilePrivatoDiProva::Email(idDocumento).bytes();
    file.truncate(file.indexOf("\"Inizio\","));
    QStringList righe;
    righe.reserve(qsizetype(pagine) * TestoPagine::Righe);
    for (int p = 0; p < pagine; ++p)
        for (int r = 0; r < TestoPagine::Righe; ++r)
            righe << TestoPagine::RigaDiTesto(p, r);
    if (!righe.isEmpty())
        righe.first().prepend(QStringLiteral("[%$F01]"));
    FilePrivatoDiProva corpi;
    corpi.sezione(QStringLiteral("[InizioFormatoOriginale]"), righe, QStringLiteral("[FineFormatoOriginale]"))
        .sezione(QStringLiteral("[InizioFormatoImmagine]"), righe, QStringLiteral("[FineFormatoImmagine]"));
    file += corpi.bytes();
    QFile privato(argomenti.value(0) + QStringLiteral("/p") + idDocumento);
    if (!privato.open(QIODevice::WriteOnly) || privato.write(file) != file.size())
        return 1;
    privato.close();
    return ProvaDocumenti::ImportaEmail(*m.lista, privato.fileName()) ? 0 : 1;
}

int Lavori::Pdf(const QStringList& argomenti)
{
    const QString cartella = argomenti.value(0);
    MotorePdf m(cartella, argomenti.value(1));
    // the one header the import stored (its id as the import made it)
    const QString testate = cartella + QStringLiteral("/FileDocumenti");
    const QStringList nomi = QDir(testate).entryList({QStringLiteral("*.hem")}, QDir::Files);
    ObjDocumento* documento = nomi.size() == 1 ? m.lista->CaricaDocumento(testate, nomi.first()) : nullptr;
    return documento && documento->DatiEmail()->CreaFilePdf()
                   && QFileInfo(cartella + QStringLiteral("/pdf/") + documento->IdDocumento() + QStringLiteral(".pdf"))
                           .size()
                       > 0
               ? 0
               : 1;
}
