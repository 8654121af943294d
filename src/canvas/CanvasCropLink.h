#pragma once

// Crop mode as the canvas's tools and keys reach it.
class CanvasCropLink {
public:
    virtual ~CanvasCropLink() = default;

    // The Crop tool: enters crop mode.
    virtual void cropImage() = 0;
    virtual void cropOk() = 0;
    virtual void cropCancel() = 0;
    // Hands the export controller the output size of the picture as it is now.
    virtual void upSizeForOutput() = 0;
};
