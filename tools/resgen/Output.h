#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <cstdio>

// Writing the generated pictures: JPEG (quality 90, no alpha) and 8-bit RGBA PNG, into the resources
// folder given on the command line.
namespace resgen {

class Output {
public:
    explicit Output(const QString& folder) : folder_(folder) {}

    // `relative` begins with "/", as catalogue paths do.
    QString path(const QString& relative) const { return folder_ + relative; }

    bool jpeg(const QString& relative, const QImage& image) const
    {
        return write(relative, image.convertToFormat(QImage::Format_RGB32), "jpeg", 90);
    }

    bool png(const QString& relative, const QImage& image) const
    {
        return write(relative, image.convertToFormat(QImage::Format_ARGB32), "png", -1);
    }

    int failures() const { return failures_; }

private:
    bool write(const QString& relative, const QImage& image, const char* format, int quality) const
    {
        const QString target = path(relative);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QImageWriter writer(target, format);
        if (quality >= 0)
            writer.setQuality(quality);
        if (!writer.write(image)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(target), qPrintable(writer.errorString()));
            ++failures_;
            return false;
        }
        return true;
    }

    QString folder_;
    mutable int failures_ = 0;
};

} // namespace resgen
