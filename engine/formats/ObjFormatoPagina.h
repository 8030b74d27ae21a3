/*
 * Holds the settings of one page format as plain values with a getter for each, plus a page
 * counter it shares and a weak link to the engine. Public setters cover layout, fonts and
 * description; identity, image data, language and links can be set only by the friend classes. The
 * setters just store: none checks a range or adjusts another field, so keeping the values
 * consistent is up to the caller. StampaFormato is the one method that acts on them, using image
 * file, orientation and description.
 */
#pragma once

#include "engine/document/EnumerazioniDocumento.h"
#include "engine/formats/CContatorePagina.h"

#include <QFont>
#include <QString>
#include <memory>

class MotoreDocumenti;
class ObjVelmora;

// StampaFormato turns these into the printer's own numbers: horizontal becomes 2, anything else 1.
enum enmOrientamentoPagina {
    vlopVerticale = 0,
    vlopOrizzontale = 1,
};

enum enmDimensioniPagine {
    vldpA4 = 0,
    vldpA3 = 1,
    vldpA5 = 2,
    vldpB4 = 3,
    vldpB5 = 4,
};

// The prefix changes from vlet to vler for the last two values, so the names have to be copied as
// they stand.
enum enmElaborazioneTesto {
    vletAParola = 0,
    vletACarattere = 1,
    vlerAStringa = 2,
    vlerALunghezza = 3,
};

// A page format: background image, text area, rows per page, the four character modes' fonts and widths,
// page size and orientation, back-side link and page counter.
class ObjFormatoPagina {
public:
    // Creates a page counter at once, so ContatorePagina() is not null on a new format.
    ObjFormatoPagina();

    QString Formato() const { return m_formato; }
    QString Suddivisione() const { return m_suddivisione; }
    enmLinguaDocumento Lingua() const { return m_lingua; }
    enmElaborazioneTesto ElaborazioneTesto() const { return m_elaborazioneTesto; }
    // Null when no engine was set or when it no longer exists, so test the result on each use.
    ObjVelmora* Container_ObjVelmora() const;
    // The format keeps its share of the counter. Do not store this pointer: setContatorePagina may
    // replace the counter and end the old one.
    CContatorePagina* ContatorePagina() const { return m_contatorePagina.get(); }
    qint32 LarghezzaImmagine() const { return m_larghezzaImmagine; }
    qint32 AltezzaImmagine() const { return m_altezzaImmagine; }
    // The background that StampaFormato prints.
    QString FileImmagine() const { return m_fileImmagine; }
    qint16 AltezzaCarattere() const { return m_altezzaCarattere; }
    enmOrientamentoPagina OrientamentoImmagine() const { return m_orientamentoImmagine; }
    enmDimensioniPagine DimensionePagina() const { return m_dimensionePagina; }
    // Stored without a range check, like the other widths: a negative value such as -4 comes back
    // unchanged. Code that divides by a width or steps by it must check it first.
    void setLarghezzaCompresso(qint16 Nuova_LarghezzaCompresso) { m_larghezzaCompresso = Nuova_LarghezzaCompresso; }
    qint16 LarghezzaCompresso() const { return m_larghezzaCompresso; }
    void setLarghezzaDodicesimi(qint16 Nuova_LarghezzaDodicesimi) { m_larghezzaDodicesimi = Nuova_LarghezzaDodicesimi; }
    void setLarghezzaDoppiaAltezza(qint16 Nuova_LarghezzaDoppiaAltezza)
    {
        m_larghezzaDoppiaAltezza = Nuova_LarghezzaDoppiaAltezza;
    }
    qint16 LarghezzaDodicesimi() const { return m_larghezzaDodicesimi; }
    qint16 LarghezzaDoppiaAltezza() const { return m_larghezzaDoppiaAltezza; }
    void setLarghezzaDecimi(qint16 Nuova_LarghezzaDecimi) { m_larghezzaDecimi = Nuova_LarghezzaDecimi; }
    qint16 LarghezzaDecimi() const { return m_larghezzaDecimi; }
    void setMargineSuperiore(qint32 Nuovo_MargineSuperiore) { m_margineSuperiore = Nuovo_MargineSuperiore; }
    void setOrientamentoImmagine(enmOrientamentoPagina Nuovo_OrientamentoImmagine)
    {
        m_orientamentoImmagine = Nuovo_OrientamentoImmagine;
    }
    void setDimensionePagina(enmDimensioniPagine Nuovo_DimensionePagina) { m_dimensionePagina = Nuovo_DimensionePagina; }
    qint32 MargineSuperiore() const { return m_margineSuperiore; }
    void setMargineSinistro(qint32 Nuovo_MargineSinistro) { m_margineSinistro = Nuovo_MargineSinistro; }
    qint32 MargineSinistro() const { return m_margineSinistro; }
    // Zero is accepted and is also the starting value, so it has to be expected wherever the
    // length is used as a divisor or a limit.
    void setLunghezzaModulo(qint32 Nuova_LunghezzaModulo) { m_lunghezzaModulo = Nuova_LunghezzaModulo; }
    qint32 LunghezzaModulo() const { return m_lunghezzaModulo; }
    // Also serves as the job name when StampaFormato prints.
    void setDescrizione(const QString& Nuova_Descrizione) { m_descrizione = Nuova_Descrizione; }
    QString Descrizione() const { return m_descrizione; }
    QString IDFormato() const { return m_idFormato; }
    QString IDFormatoRetro() const { return m_idFormatoRetro; }
    // Stored apart from IDFormatoRetro: setting one does not change the other, so whoever fills a
    // format has to set both to match.
    bool FormatoRetro() const { return m_formatoRetro; }
    // One flag for each character mode, each independent and false at the start. Setting one has
    // no effect on the bold commands of the other modes.
    void setIgnoraComandiGrassettoCompresso(bool Nuovo_Valore) { m_ignoraGrassettoCompresso = Nuovo_Valore; }
    bool IgnoraComandiGrassettoCompresso() const { return m_ignoraGrassettoCompresso; }
    bool IgnoraComandiGrassettoDoppiaAltezza() const { return m_ignoraGrassettoDoppiaAltezza; }
    void setIgnoraComandiGrassettoDodicesimi(bool Nuovo_Valore) { m_ignoraGrassettoDodicesimi = Nuovo_Valore; }
    void setIgnoraComandiGrassettoDoppiaAltezza(bool Nuovo_Valore) { m_ignoraGrassettoDoppiaAltezza = Nuovo_Valore; }
    bool IgnoraComandiGrassettoDodicesimi() const { return m_ignoraGrassettoDodicesimi; }
    void setIgnoraComandiGrassettoDecimi(bool Nuovo_Valore) { m_ignoraGrassettoDecimi = Nuovo_Valore; }
    bool IgnoraComandiGrassettoDecimi() const { return m_ignoraGrassettoDecimi; }
    void setFontCompresso(const QFont& Nuovo_FontCompresso) { m_fontCompresso = Nuovo_FontCompresso; }
    // Like the other font getters, returns a reference into this object. It is valid only while
    // the format lives and shows a new font as soon as the setter runs; copy it to keep the old
    // one.
    const QFont& FontCompresso() const { return m_fontCompresso; }
    void setFontDodicesimi(const QFont& Nuovo_FontDodicesimi) { m_fontDodicesimi = Nuovo_FontDodicesimi; }
    void setFontDoppiaAltezza(const QFont& Nuovo_FontDoppiaAltezza) { m_fontDoppiaAltezza = Nuovo_FontDoppiaAltezza; }
    const QFont& FontDodicesimi() const { return m_fontDodicesimi; }
    void setFontDecimi(const QFont& Nuovo_FontDecimi) { m_fontDecimi = Nuovo_FontDecimi; }
    const QFont& FontDecimi() const { return m_fontDecimi; }
    const QFont& FontDoppiaAltezza() const { return m_fontDoppiaAltezza; }
    // Prints the background image alone, as one job on the installed printer of that name; the outcome goes to
    // the engine log.
    void StampaFormato(const QString& Stampante_DeviceName);

private:
    // These classes may use the private setters below. Other code can read the same values but not
    // change them.
    friend class ColFormatiPagine;
    friend class ObjPaginaDocumento;
    friend class ProvaFormati;

    void setIDFormato(const QString& valore) { m_idFormato = valore; }
    void setIDFormatoRetro(const QString& valore) { m_idFormatoRetro = valore; }
    void setAltezzaCarattere(qint16 valore) { m_altezzaCarattere = valore; }
    void setFileImmagine(const QString& valore) { m_fileImmagine = valore; }
    void setAltezzaImmagine(qint32 valore) { m_altezzaImmagine = valore; }
    void setLarghezzaImmagine(qint32 valore) { m_larghezzaImmagine = valore; }
    // Takes a share in the counter given. A null pointer is accepted and then makes
    // ContatorePagina() return null.
    void setContatorePagina(std::shared_ptr<CContatorePagina> valore) { m_contatorePagina = std::move(valore); }
    // Held weakly, so a format does not keep its engine alive and an engine that owns its formats
    // does not form a cycle with them.
    void setContainer_ObjVelmora(std::weak_ptr<MotoreDocumenti> motore) { m_motore = std::move(motore); }
    // Empty once the engine is gone. Keep the result in a local variable while working with the
    // engine, so that it cannot vanish between two calls.
    std::shared_ptr<MotoreDocumenti> Motore() const { return m_motore.lock(); }
    void setElaborazioneTesto(enmElaborazioneTesto valore) { m_elaborazioneTesto = valore; }
    void setFormatoRetro(bool valore) { m_formatoRetro = valore; }
    void setLingua(enmLinguaDocumento valore) { m_lingua = valore; }
    void setSuddivisione(const QString& valore) { m_suddivisione = valore; }
    void setFormato(const QString& valore) { m_formato = valore; }

    // Until they are set, the four fonts are the application's default font.
    QFont m_fontDecimi;
    QFont m_fontDodicesimi;
    QFont m_fontCompresso;
    QFont m_fontDoppiaAltezza;
    bool m_ignoraGrassettoDecimi = false;
    bool m_ignoraGrassettoDodicesimi = false;
    bool m_ignoraGrassettoCompresso = false;
    bool m_ignoraGrassettoDoppiaAltezza = false;
    QString m_idFormato;
    QString m_idFormatoRetro;
    QString m_descrizione;
    qint32 m_lunghezzaModulo = 0;
    qint32 m_margineSinistro = 0;
    qint32 m_margineSuperiore = 0;
    // The character widths and the character height have 16 bits, while margins and image sizes
    // have 32. A larger computed value must be checked before it is passed in, or it is cut.
    qint16 m_larghezzaDecimi = 0;
    qint16 m_larghezzaDodicesimi = 0;
    qint16 m_larghezzaCompresso = 0;
    qint16 m_larghezzaDoppiaAltezza = 0;
    qint16 m_altezzaCarattere = 0;
    QString m_fileImmagine;
    qint32 m_altezzaImmagine = 0;
    qint32 m_larghezzaImmagine = 0;
    // Shared, so the counter can outlive this format if someone else holds it too.
    std::shared_ptr<CContatorePagina> m_contatorePagina;
    std::weak_ptr<MotoreDocumenti> m_motore;
    // Together with the values below this makes a new format a vertical A4 page in Italian,
    // processed by word and without a back side; the unit test relies on these defaults.
    enmOrientamentoPagina m_orientamentoImmagine = vlopVerticale;
    enmDimensioniPagine m_dimensionePagina = vldpA4;
    enmElaborazioneTesto m_elaborazioneTesto = vletAParola;
    bool m_formatoRetro = false;
    enmLinguaDocumento m_lingua = vlldItaliano;
    QString m_suddivisione;
    QString m_formato;
};
