#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <vector>

class CComandiCaratteri;
struct udtDatiDocumento;

// The image form of one body line: the printer sequences that the document's catalogue declares become the
// engine's character-command markers; space-backspace and bell go; a double quote becomes character 240.
class MappaComandiStampante {
public:
    // The steps of one document, from its catalogue and the engine's markers. comandi may be null: every
    // line is then empty, as after any failure of the mapping.
    MappaComandiStampante(const udtDatiDocumento& dati, const CComandiCaratteri* comandi);

    QString Elimina(QString riga) const;
    // True when every step has its bytes in the code page: a line's bytes can then be mapped as they are.
    bool SuByte() const { return m_suByte; }
    // Appends the image form of a line's bytes to uscita (only when SuByte()): the text form's bytes.
    void Elimina(QByteArrayView riga, QByteArray& uscita) const;
    // Keeps for the byte form only the steps that can act on some line of corpo (the body's lines and their
    // ends): a step whose bytes the body lacks, even with those the earlier steps may write, finds nothing.
    void SoloPerCorpo(QByteArrayView corpo);
    // True when the byte form changes nothing in a line but its double quotes into character 240: its steps
    // for the body (SoloPerCorpo) are at most that one.
    bool SoloVirgolette() const;

    static QString EliminaCaratteriUnix(QString strBuffer, const udtDatiDocumento& dati, const CComandiCaratteri* comandi);

private:
    // The characters below 256 that a text holds, or held before a step: most steps then skip the search.
    class Presenti {
    public:
        explicit Presenti(QStringView testo) { Aggiungi(testo); }
        void Aggiungi(QStringView testo);
        // False when a character of testo is missing, so that the text cannot hold it.
        bool Forse(QStringView testo) const;

    private:
        std::array<bool, 256> m_presente{};
    };

    struct Passo {
        QString cerca, con;
        QByteArray cercaByte, conByte;
        bool suByte = false;   // both have their bytes in the code page
    };

    void Aggiungi(const QString& cerca, const QString& con);

    std::vector<Passo> m_passi;
    std::vector<size_t> m_passiByte;   // the steps the byte form tries, in order
    bool m_comandi;
    bool m_suByte = true;
};
