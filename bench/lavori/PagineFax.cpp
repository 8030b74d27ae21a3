#include "bench/lavori/Lavori.h"
#include "engine/document/testsupport/ProvaStampaPagine.h"

int Lavori::PagineFax(const QStringList& argomenti)
{
    const int pagine = argomenti.value(0).toInt();
    const QString cartella = argomenti.value(1);
    MotorePagineProva motore(argomenti.value(2));
    // as the console starts the engine
    motore.engine.setModoAsincrono(true);
    ObjFormatoPagina& formato = *motore.formato;
    formato.setFontDecimi(QFont(QStringLiteral("Courier New"), 27));
    formato.setLarghezzaDecimi(324);        // 78 columns over 1728 pixels
    formato.setMargineSinistro(0);
    formato.setMargineSuperiore(0);
    ProvaStampaPagine::AltezzaCarattere(formato, 480);   // 66 rows over 2156 pixels
    ObjDocumento* documento = motore.Documento(QStringLiteral("BENCH"), 1);
    if (!documento)
        return 1;
    ColPagineDocumento& elenco = *documento->Pagine();
    for (int p = 1; p <= pagine; ++p) {
        ProvaPagine::Aggiungi(elenco, p);
        ObjPaginaDocumento& pagina = *elenco.ItemPagina(p - 1);
        ProvaStampaPagine::Testo(pagina, cartella, QStringLiteral("Pag_%1.txt").arg(p, 3, 10, QLatin1Char('0')));
        ProvaStampaPagine::Formato(pagina, motore.formato);
    }
    // the page road of the engine's fax turn, as it makes the images of a document's pages in G3
    for (const auto& pagina : elenco)
        if (!pagina->CreaImmaginePagina(vlifCcittG31D, vlbpAutoBit, vlplAutoPalette, vldhAutoDither, false, true, true,
                                        true, true))
            return 1;
    return 0;
}
