#include "bench/TestoPagine.h"
#include "bench/lavori/Lavori.h"
#include "engine/formats/CComandiCaratteri.h"
#include "engine/formats/DisegnoPagina.h"
#include "engine/formats/ObjFormatoPagina.h"
#include "engine/formats/frmNeed.h"
#include "platform/imaging/ControlloImmagine.h"

int Lavori::PagineFax(const QStringList& argomenti)
{
    const int pagine = argomenti.value(0).toInt();
    const QString cartella = argomenti.value(1);
    ObjFormatoPagina formato;
    formato.setFontDecimi(QFont(QStringLiteral("Courier New"), 27));
    formato.setLarghezzaDecimi(324);        // 78 columns over 1728 pixels
    formato.setMargineSinistro(0);
    formato.setMargineSuperiore(0);
    const int passoRiga = 480;              // 66 rows over 2156 pixels
    CComandiCaratteri comandi;
    DisegnoPagina::Contesto contesto;
    contesto.formato = &formato;
    contesto.comandi = &comandi;
    frmNeed& form = frmNeed::Istanza();
    ControlloImmagine& lead = form.LeadMain();
    for (int p = 0; p < pagine; ++p) {
        const QStringList voci = TestoPagine::VociPagina(p, passoRiga, formato, comandi);
        lead.CreaBitmap(1728, 2156, 1);
        lead.AnticipaCodificaG3();   // as the engine does for a fax page saved in G3
        contesto.numeroPagina = p + 1;
        if (!DisegnoPagina::DisegnaPaginaDocumentoAggressivo(lead, form, contesto, voci))
            return 1;
        lead.setRisoluzione(204, 196);
        lead.Salva(cartella + QStringLiteral("/Pag_%1.tif").arg(p + 1, 4, 10, QLatin1Char('0')), FormatoFile::CcittG31D);
    }
    lead.Libera();
    return 0;
}
