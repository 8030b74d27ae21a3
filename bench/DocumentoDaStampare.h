#pragma once

#include "bench/TestoPagine.h"
#include "engine/document/ColPagineDocumento.h"
#include "engine/formats/ComuniStampa.h"
#include "engine/document/testsupport/ProvaStampaPagine.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/CreazioniPdf.h"
#include "engine/formats/DisegnoPagina.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "platform/imaging/ControlloImmagine.h"
#include "platform/imaging/ImmagineUnBit.h"
#include "platform/imaging/ScrittoreTiff.h"
#include "platform/print/CupsPrintControl.h"

#include <QDir>
#include <QFile>
#include <QPainter>

// An engine with a print document of Pagine pages on a format of 78 columns over a 2480 x 3508 1-bit background
// with a frame (loaded from a TIFF file, as a format's), and the PDF printer selected on a print control.
struct DocumentoDaStampare {
    MotorePagineProva motore;
    ObjDocumento* documento = nullptr;
    ControlloImmagine sfondo;
    CupsPrintControl stampante;
    int pagine;

    // The background's file, a G4 TIFF; false when it cannot be written.
    static bool ScriviSfondo(const QString& percorso)
    {
        // drawn on grey and packed, as the engine draws: Qt's painter on a 1-bit image leaves pixels that
        // vary from run to run
        QImage grigi(2480, 3508, QImage::Format_Grayscale8);
        grigi.fill(255);
        {
            QPainter pittore(&grigi);
            pittore.setPen(Qt::black);
            pittore.drawRect(100, 100, 2280, 3308);
        }
        const QImage cornice = ImmagineUnBit::Impacchetta(grigi);
        ScrittoreTiff tiff;
        QFile file(percorso);
        return tiff.AggiungiPagina(cornice, 1, CompressioneTiff::CcittG4, 300, 300) && file.open(QIODevice::WriteOnly)
            && file.write(tiff.Contenuto()) > 0;
    }

    // fileSfondo: the background's file made before (by ScriviSfondo), the format's own; empty, it is made in the
    // engine's folder.
    explicit DocumentoDaStampare(int numeroPagine = TestoPagine::Pagine, QString fileSfondo = {})
        : motore(fileSfondo)
        , pagine(numeroPagine)
    {
        motore.formato->setFontDecimi(QFont(QStringLiteral("Courier New"), 38));
        motore.formato->setLarghezzaDecimi(450);
        documento = motore.Documento(QStringLiteral("BENCH"));
        // the pages' rows are made in memory (Voci): no page is given a text file
        ColPagineDocumento& elenco = *documento->Pagine();
        for (int p = 1; p <= pagine; ++p) {
            ProvaPagine::Aggiungi(elenco, p);
            ProvaStampaPagine::Formato(*elenco.ItemPagina(elenco.CountPagine() - 1), motore.formato);
        }
        if (fileSfondo.isEmpty()) {
            fileSfondo = motore.cartella.file(QStringLiteral("sfondo.tif"));
            ScriviSfondo(fileSfondo);
        }
        sfondo.Carica(fileSfondo);
        QDir(motore.cartella.path()).mkpath(QStringLiteral("pdf"));
        const QString nome = QStringLiteral("Velmora PDF Bench");
        stampante.setPdfPrinter(nome, motore.cartella.file(QStringLiteral("pdf")));
        for (int i = 1; i <= stampante.PrinterCount(); ++i)
            if (stampante.PrinterName(i) == nome)
                stampante.SelectPrinter(i);
    }

    void Voci(QStringList& voci, int p) const
    {
        TestoPagine::VociPagina(voci, p, 770 /* 66 rows over 3508 pixels */, *motore.formato,
                                *motore.engine.ComandiCaratteri());
    }

    QString FilePdf() const { return motore.cartella.file(QStringLiteral("pdf/Documento.pdf")); }

    // One PDF job of the document's pages: as PDF pages, or as page images with the text drawn in. False when
    // the job failed.
    bool Stampa(bool paginePdf)
    {
        frmNeed& form = frmNeed::Istanza();
        ControlloImmagine& lead = form.LeadMain();
        const ColPagineDocumento& elenco = *documento->Pagine();
        stampante.setJobName(QStringLiteral("Documento"));
        stampante.StartDoc();
        QStringList voci;
        for (int p = 0; p < pagine; ++p) {
            const ObjPaginaDocumento& pagina = *elenco.ItemPagina(p);
            Voci(voci, p);
            DisegnoPagina::Contesto contesto = DisegnoPagina::ContestoDi(pagina);
            lead.CopiaDa(sfondo);
            lead.setRisoluzione(300, 300);
            DisegnoPagina::DisegnaPaginaDocumentoAggressivo(lead, form, contesto, voci, paginePdf);
            if (p > 0)
                stampante.NewPage();
            Comuni::StampaImmagine(QString(), lead, stampante, 0, 0, 0, 0, false, 0, nullptr);
            if (paginePdf)
                CreazioniPdf::CreaPaginaPdf(pagina, voci, stampante, lead);
        }
        stampante.EndDoc();
        lead.Libera();
        return stampante.ErrorCode() == 0;
    }
};
