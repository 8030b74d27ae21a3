#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

class CorpiDiLavoro;
class FilePrivato;
class LettoreTag;
class MotoreImportazione;
struct udtDatiDocumento;

// What the fax, print and e-mail importers do alike: the opening lines, the common header and catalogue, the
// body, the closing line, the duplicate check and the private file with its common lines and body sections.
// Each type adds its own block and lines.
class ImportatoreDocumento {
public:
    explicit ImportatoreDocumento(MotoreImportazione& motore) : m_motore(motore) {}
    virtual ~ImportatoreDocumento() = default;

    // The full path of the block's private file, or "" when the document is not valid, already listed or
    // without body. The file of a document to file is not written: its bytes are handed over from
    // ContenutoPrivato(); only a print or fax document without body leaves its file in the folder. Unexpected
    // failures (a work file that cannot be written) throw.
    // contenuto: the block's bytes; strPercorsoDocumento: the temporary folder of the work files; corpi: the
    // import's body work files.
    QString Importa(const QByteArray& contenuto, const QString& strPercorsoDocumento, CorpiDiLavoro& corpi);

    // The private file named by the last Importa, also when its document was then refused ("" when none).
    const QString& FileScritto() const { return m_fileScritto; }
    // The bytes of that private file.
    const QByteArray& ContenutoPrivato() const { return m_filePrivato; }
    // The last Importa found its document already listed under its id.
    bool GiaInserito() const { return m_giaInserito; }

protected:
    struct Tipo {
        QString importatore;            // log prefix without "> "
        QStringList versioni;
        QString versioneSuddivisione;   // "[CodiceSuddivisioneDocumento]" from this version
        QString versioneAnteprima;      // "[IPDelPCDelDocumento]" and "[AnteprimaDocumento]" from this version
        bool catalogoObbligatorio;      // a catalogue half that does not convert fails the document
        QString fileCorpo;
        QString estensione;
        int tipoPrivato;                // "Tipo documento" of the private file
        QString etichettaLingua;
        QString parola;                 // "fax" or "stampa" in the outcome lines
        bool restaSenzaCorpo;           // the private file of a document without body stays in the folder
    };

    virtual const Tipo& Descrizione() const = 0;
    // Lines between "[Custom-C]" and "[FineCatalogoDocumento]".
    virtual void LeggiFineCatalogo(LettoreTag&, udtDatiDocumento&) {}
    // Once "[FineCatalogoDocumento]" has matched.
    virtual void DopoCatalogo(udtDatiDocumento&) {}
    virtual void LeggiBloccoTipo(LettoreTag& lettore, udtDatiDocumento& dati) = 0;
    virtual void ScriviRigheTipo(FilePrivato& file, const udtDatiDocumento& dati) const = 0;

    static bool DaVersione(const udtDatiDocumento& dati, const QString& versione);

    MotoreImportazione& m_motore;

private:
    void LeggiApertura(LettoreTag& lettore, udtDatiDocumento& dati);
    void LeggiIntestazione(LettoreTag& lettore, udtDatiDocumento& dati);
    void LeggiCatalogo(LettoreTag& lettore, udtDatiDocumento& dati);
    // The body's lines as the block's bytes.
    std::vector<QByteArrayView> LeggiCorpo(LettoreTag& lettore, const QString& strPercorsoDocumento,
                                           CorpiDiLavoro& corpi);
    QByteArray ContenutoFile(const udtDatiDocumento& dati, const std::vector<QByteArrayView>& corpo) const;

    QString m_fileScritto;
    QByteArray m_filePrivato;
    bool m_giaInserito = false;
};
