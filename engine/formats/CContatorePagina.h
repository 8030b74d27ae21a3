#pragma once

#include <QFont>
#include <QString>

// The page counter of a format: where and with which font "%p" (page number) and "%pt" (page count) are written.
class CContatorePagina {
public:
    CContatorePagina() = default;

    QString Caption() const { return m_caption; }
    bool Visibile() const { return m_visibile; }
    qint32 MargineSuperiore() const { return m_margineSuperiore; }
    qint32 MargineSinistro() const { return m_margineSinistro; }
    void setFont(const QFont& vData) { m_font = vData; }
    const QFont& Font() const { return m_font; }

    // The caption for one page: every "%pt" first, then every "%p"; empty when nothing is to be written.
    QString TestoPagina(qint32 numeroPagina, qint32 numeroPagine) const;

private:
    friend class ObjFormatoPagina;
    friend class ProvaContatore;
    friend class ColFormatiPagine;

    void setMargineSinistro(qint32 valore) { m_margineSinistro = valore; }
    void setMargineSuperiore(qint32 valore) { m_margineSuperiore = valore; }
    void setVisibile(bool valore) { m_visibile = valore; }
    void setCaption(const QString& valore) { m_caption = valore; }

    QFont m_font;
    qint32 m_margineSinistro = 0;
    qint32 m_margineSuperiore = 0;
    bool m_visibile = false;
    QString m_caption;
};
