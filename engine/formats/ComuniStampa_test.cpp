/*
 * Checks how the Comuni routines choose a printer, set its duplex mode, paper, orientation and
 * bin, and draw an image on its page. The choice of a printer runs on the controls of frmNeed; the
 * rest runs on a fake control that refuses chosen codes, logs the paper and duplex writes and
 * draws on a QImage. Each table case builds a new fake, so no error code or setting passes to the
 * next one. The drawing tests call StartDoc before StampaImmagine, because the fake has a painter
 * only while a document is open, and then measure the box of changed pixels.
 */
#include "engine/formats/ComuniStampa.h"

#include "engine/document/testsupport/ProvaStampaPagine.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A print control that records what it is told and refuses the paper sizes and duplex modes it is given.
class StampanteFinta : public PrintControl {
public:
    // A code in one of these sets is refused: the setter still logs the write, but keeps the old
    // value and sets NonSupportato.
    QSet<long> carteRifiutate;
    QSet<long> latiRifiutati;
    // Writes in call order, refused ones included, so a test sees which fallback was tried: 9
    // refused and then 8 accepted leaves {9, 8}.
    QList<long> carteScritte;
    QList<long> latiScritti;
    QImage pagina{1000, 2000, QImage::Format_RGB32};
    // Null outside a document, which is how CurrentPage and DrawImage know that none is open. It
    // paints on pagina and is declared after it, so it is destroyed first, as a QPainter must be
    // before its device.
    std::unique_ptr<QPainter> pittore;

    int PrinterCount() const override { return 0; }
    QString PrinterName(int) const override { return {}; }
    void SelectPrinter(int) override {}
    QString DeviceName() const override { return {}; }
    std::optional<PrinterState> StatoStampante(const QString&) const override { return std::nullopt; }
    long ErrorCode() const override { return m_errore; }
    void setErrorCode(long codice) override { m_errore = codice; }
    QString JobName() const override { return {}; }
    void setJobName(const QString&) override {}
    int Copies() const override { return 1; }
    void setCopies(int) override {}
    long Duplex() const override { return m_lati; }
    void setDuplex(long codice) override
    {
        // An accepted mode leaves m_errore as it was, unlike an accepted paper size, so
        // ImpostaFronteRetro must clear an old error itself to return 0.
        latiScritti << codice;
        if (latiRifiutati.contains(codice))
            m_errore = NonSupportato;
        else
            m_lati = codice;
    }
    long Orientation() const override { return m_orientamento; }
    void setOrientation(long codice) override { m_orientamento = codice; }
    long PaperSize() const override { return m_carta; }
    void setPaperSize(long codice) override
    {
        carteScritte << codice;
        if (carteRifiutate.contains(codice)) {
            m_errore = NonSupportato;
            return;
        }
        m_carta = codice;
        // Clears the error of a size refused just before, so a fallback that works ends with code
        // 0.
        m_errore = 0;
    }
    long PaperBin() const override { return m_cassetto; }
    void setPaperBin(long codice) override { m_cassetto = codice; }
    void StartDoc() override
    {
        // Disegnato counts every pixel that is not white as drawn, so a document has to start from
        // a white page.
        pagina.fill(Qt::white);
        pittore = std::make_unique<QPainter>(&pagina);
    }
    void NewPage() override {}
    void EndDoc() override { pittore.reset(); }
    void AbortDoc() override { pittore.reset(); }
    int CurrentPage() const override { return pittore ? 1 : 0; }
    int PageWidth() const override { return pagina.width(); }
    int PageHeight() const override { return pagina.height(); }
    int Resolution() const override { return 300; }
    void DrawImage(const QRectF& destinazione, const QImage& immagine) override
    {
        if (pittore)
            pittore->drawImage(destinazione, immagine);
        else
            m_errore = StatoDocumento;
    }
    QFont Font() const override { return {}; }
    void setFont(const QFont&) override {}
    double CurrentX() const override { return 0; }
    void setCurrentX(double) override {}
    double CurrentY() const override { return 0; }
    void setCurrentY(double) override {}
    void PrintText(QStringView) override {}
    void DrawText(double, double, const QString&, const QColor&) override {}
    int JobId() const override { return 0; }
    int JobState() const override { return 0; }

    // The box of the non-white pixels.
    QRect Disegnato() const
    {
        // Starts as a null rectangle, which a union ignores, so the box stays empty when nothing
        // was drawn.
        QRect box;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x)
                if (pagina.pixel(x, y) != qRgb(255, 255, 255))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

private:
    long m_errore = 0;
    long m_lati = 1;
    long m_orientamento = 1;
    long m_carta = 9;
    long m_cassetto = 7;
};

} // namespace

TEST(ComuniStampa, DeterminaStampanteSenzaMaiuscole)
{
    MotorePagineProva m;
    const QString pdf = m.StampantePdf();
    PrintControl* s = Comuni::DeterminaStampante(pdf.toUpper());
    ASSERT_EQ(s, &frmNeed::Istanza().PrintPRO());
    EXPECT_EQ(s->DeviceName(), pdf);
    EXPECT_EQ(Comuni::DeterminaInfoStampante(pdf.toLower()), &frmNeed::Istanza().PrintPROCheck());
    EXPECT_EQ(Comuni::DeterminaStampante(QString()), nullptr);
    EXPECT_EQ(Comuni::DeterminaStampante(QStringLiteral("Non installata")), nullptr);
    // The two failed lookups before this must leave PrintPRO on the printer it already had.
    EXPECT_EQ(frmNeed::Istanza().PrintPRO().DeviceName(), pdf);
}

TEST(ComuniStampa, ImpostaFronteRetro)
{
    struct Caso {
        int richiesto;
        bool rifiutato;
        long scritto;
    };
    // Modes 1, 2 and 3 are written as they are, while 0 and 7 become 1. Mode 3 refused is followed
    // by mode 1, which the fake accepts, so the call still returns 0.
    for (const Caso& c : {Caso{1, false, 1}, Caso{0, false, 1}, Caso{2, false, 2}, Caso{3, false, 3},
                          Caso{3, true, 1}, Caso{7, false, 1}}) {
        SCOPED_TRACE(c.richiesto);
        StampanteFinta s;
        if (c.rifiutato)
            s.latiRifiutati << c.richiesto;
        // An error left from earlier work, which must not come back as the result of this call.
        s.setErrorCode(5);
        EXPECT_EQ(Comuni::ImpostaFronteRetro(s, static_cast<enmStampaFronteRetro>(c.richiesto)), 0);
        EXPECT_EQ(s.Duplex(), c.scritto);
    }
    StampanteFinta nessuno;
    // With both 2 and 1 refused the single-sided fallback fails too, and its error reaches the
    // caller.
    nessuno.latiRifiutati << 2 << 1;
    EXPECT_EQ(Comuni::ImpostaFronteRetro(nessuno, vlsfrOrizzontale), PrintControl::NonSupportato);
}

TEST(ComuniStampa, StampaPagineDocumentoCartaEOrientamento)
{
    struct Caso {
        const char* nome;
        int pagina;
        int dimensione;              // argument
        int dimensioneDocumento;     // print data
        int orientamentoDocumento;
        int dimensioneFormato;
        int orientamentoFormato;
        QSet<long> rifiutate;
        long bin;
        // Expected return value, and also the error code the control must be left with.
        qint16 risultato;
        QList<long> carte;
        long orientamento;
        long cassetto;
    };
    // The argument wins over the print data, and the page's format decides only when both are 0. A
    // refused paper is followed by one more try: 9 by 8, 13 by 9, or the document's own paper when
    // the argument was the one refused. Argument 6 writes no paper at all. Bin 5 ends as 7; the
    // other bins in the table are written unchanged.
    const Caso casi[] = {
        {"A4 del documento", 1, 0, 1, 1, 2, 0, {}, 7, 0, {9}, 1, 7},
        {"A4 rifiutato: A3", 1, 0, 1, 2, 2, 0, {9}, 1, 0, {9, 8}, 2, 1},
        {"A4 e A3 rifiutati", 1, 0, 1, 0, 0, 0, {9, 8}, 2, 3, {9, 8}, 1, 2},
        {"B5 rifiutato: A4", 1, 0, 5, 0, 0, 0, {13}, 3, 0, {13, 9}, 1, 3},
        {"carta del formato", 1, 0, 0, 0, 3, 1, {}, 5, 0, {12}, 2, 7},
        {"argomento A5", 1, 3, 1, 0, 0, 0, {}, 14, 0, {11}, 1, 14},
        {"argomento rifiutato: documento", 1, 1, 2, 0, 0, 0, {9}, 11, 0, {9, 8}, 1, 11},
        {"argomento oltre B5", 1, 6, 1, 0, 0, 0, {}, 4, 0, {}, 1, 4},
        {"pagina 0 come 1", 0, 0, 0, 0, 1, 1, {}, 7, 0, {8}, 2, 7},
        {"pagina oltre l'ultima come 1", 9, 0, 0, 0, 1, 1, {}, 7, 0, {8}, 2, 7},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MotorePagineProva m;
        ObjDocumento* d = m.Documento(QStringLiteral("50"), 2);
        ASSERT_NE(d, nullptr);
        ProvaStampaPagine::Dati(*d, static_cast<enmDimensioneStampa>(c.dimensioneDocumento),
                                static_cast<enmOrientamentoStampa>(c.orientamentoDocumento));
        m.formato->setDimensionePagina(static_cast<enmDimensioniPagine>(c.dimensioneFormato));
        m.formato->setOrientamentoImmagine(static_cast<enmOrientamentoPagina>(c.orientamentoFormato));
        m.Pagina(*d, 1);
        // Page 2 has a format of its own, so the size and orientation set on m.formato belong to
        // page 1 alone and show which page was used for numbers 0 and 9.
        m.Pagina(*d, 2, {QStringLiteral("x")}, m.NuovoFormato(QStringLiteral("A3"), m.formato->FileImmagine()));
        StampanteFinta s;
        s.carteRifiutate = c.rifiutate;
        EXPECT_EQ(Comuni::StampaPagineDocumento(s, *d, c.pagina, static_cast<enmDimensioneStampa>(c.dimensione),
                                                static_cast<enmBinStampante>(c.bin)),
                  c.risultato);
        EXPECT_EQ(s.carteScritte, c.carte);
        EXPECT_EQ(s.Orientation(), c.orientamento);
        EXPECT_EQ(s.PaperBin(), c.cassetto);
        EXPECT_EQ(s.ErrorCode(), c.risultato);
    }
}

TEST(ComuniStampa, CopertinaConLeImpostazioniDellaPaginaSeguente)
{
    MotorePagineProva m;
    ObjDocumento* d = m.Documento(QStringLiteral("51"), 2);
    ProvaStampaPagine::Dati(*d, vldsAutomatico, vlosAutomatico);
    m.formato->setOrientamentoImmagine(vlopOrizzontale);
    auto a3 = m.NuovoFormato(QStringLiteral("A3"), m.formato->FileImmagine());
    a3->setDimensionePagina(vldpA3);
    a3->setOrientamentoImmagine(vlopOrizzontale);
    ProvaStampaPagine::Copertina(m.Pagina(*d, 1), true);
    m.Pagina(*d, 2, {QStringLiteral("x")}, a3);
    StampanteFinta s;
    EXPECT_EQ(Comuni::StampaPagineDocumento(s, *d, 1, vldsAutomatico, vlvsSelezioneAutomatica), 0);
    // 8 is the paper of page 2's format, so the size comes from the page after the cover. Both
    // formats are landscape, so portrait can only come from the cover rule.
    EXPECT_EQ(s.carteScritte, QList<long>{8});
    EXPECT_EQ(s.Orientation(), 1);   // automatic orientation: a cover page is portrait
    // a cover page as the last page has no page after it
    ProvaStampaPagine::Copertina(*d->Pagine()->ItemPagina(1), true);
    EXPECT_THROW(Comuni::StampaPagineDocumento(s, *d, 2, vldsAutomatico, vlvsSelezioneAutomatica), VelmoraError);
}

TEST(ComuniStampa, StampaImmagineStiratoOProporzionato)
{
    MotorePagineProva m;
    const QString file = m.Sfondo(QStringLiteral("ritratto.bmp"), 200, 400, 1);
    struct Caso {
        bool proporzioni;
        int margine;
        // Place and size of the image before centring; the shift that centring adds is applied in
        // the check of the top edge.
        QRect atteso;
    };
    // the page is 1000 x 2000; a 200 x 400 image fits it exactly, a 100-pixel margin leaves 800 x 1800
    for (const Caso& c : {Caso{false, 0, QRect(0, 0, 1000, 2000)}, Caso{true, 0, QRect(0, 0, 1000, 2000)},
                          Caso{false, 100, QRect(100, 100, 800, 1800)}, Caso{true, 100, QRect(100, 100, 800, 1600)}}) {
        SCOPED_TRACE(testing::Message() << c.proporzioni << " " << c.margine);
        StampanteFinta s;
        ControlloImmagine lead;
        s.StartDoc();
        const auto mg = static_cast<qint16>(c.margine);
        Comuni::StampaImmagine(file, lead, s, mg, mg, mg, mg, c.proporzioni, 0, nullptr);
        s.EndDoc();
        const QRect disegnato = s.Disegnato();
        // the frame of the image sits 10 pixels in: scaled by 5 (or 4)
        const int scala = c.atteso.width() / 200;
        const int dentro = 10 * scala;
        const int verticale = c.proporzioni ? 0 : (c.atteso.height() / 400 - scala) * 10;
        EXPECT_NEAR(disegnato.left(), c.atteso.left() + dentro, scala + 1);
        // For the centred case the frame is expected at 100 + 40 + 100 = 240. In the stretched
        // case with a margin the vertical scale is 4.5, so the frame sits 45 pixels in where 40 is
        // computed; the tolerance of 9 covers that.
        EXPECT_NEAR(disegnato.top(), c.atteso.top() + dentro + verticale + (c.proporzioni && c.margine ? 100 : 0), 2 * scala + 1);
        EXPECT_NEAR(disegnato.right(), c.atteso.right() - dentro, scala + 1);
    }
}

TEST(ComuniStampa, StampaImmagineFileMancanteNonDisegna)
{
    MotorePagineProva m;
    StampanteFinta s;
    ControlloImmagine lead;
    lead.CreaBitmap(10, 10, 1);
    // Black all over, so if the control's old bitmap were drawn in place of the missing file,
    // Disegnato would find it.
    lead.Riempi(Qt::black);
    s.StartDoc();
    Comuni::StampaImmagine(m.cartella.file(QStringLiteral("manca.tif")), lead, s, 0, 0, 0, 0, false, 0,
                           ProvaObjVelmora::objLog(m.engine));
    EXPECT_TRUE(m.HaRiga(QStringLiteral("StampaImmagine> File non trovato '") + m.cartella.file(QStringLiteral("manca.tif"))
                         + QLatin1Char('\'')));
    EXPECT_TRUE(s.Disegnato().isEmpty());
    // an empty name prints what the imaging control holds, turned when asked
    lead.CreaBitmap(100, 50, 1);
    lead.Disegna([](QPainter& p) { p.fillRect(0, 0, 50, 50, Qt::black); });
    // 9000 hundredths are 90 degrees clockwise, which brings the left edge to the top. The turn is
    // made on the control's own bitmap, as its swapped width and height show afterwards.
    Comuni::StampaImmagine(QString(), lead, s, 0, 0, 0, 0, false, 9000, nullptr);
    s.EndDoc();
    EXPECT_EQ(lead.Larghezza(), 50);
    EXPECT_EQ(lead.Altezza(), 100);
    const QRect nero = s.Disegnato();
    // 50 of the 100 rows are black, stretched over 2000 pixels to 1000. One source row covers 20
    // page pixels, so 25 allows for smoothing at the edge.
    EXPECT_NEAR(nero.height(), 1000, 25);   // the left half of the image is now the top half
    EXPECT_EQ(nero.top(), 0);
}
