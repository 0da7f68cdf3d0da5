namespace Vardo.Vrdx4.Interop
{
    /// <summary>
    /// The sizes of the buffers and arrays that the exports take, as the header states them; the
    /// test program checks each against include/VRDX4.h.
    /// </summary>
    public static class NativeLengths
    {
        /// <summary>Serial number buffer: 8 characters and a NUL.</summary>
        public const int SerialNumber = 9;
        /// <summary>Model name buffer: 32 characters and a NUL.</summary>
        public const int ModelName = 33;
        /// <summary>The longest model name a TQ580 device stores.</summary>
        public const int Tq580ModelNameText = 16;
        /// <summary>The colour sensor's serial number: 8 bytes, no terminator.</summary>
        public const int ColorSensorSerial = 8;
        /// <summary>The colour sensor's firmware version: 10 bytes, no terminator.</summary>
        public const int ColorSensorFirmVersion = 10;
        /// <summary>Description buffer for reading: the 16-byte field and a NUL.</summary>
        public const int Description = 17;
        /// <summary>The description field: 16 bytes.</summary>
        public const int DescriptionText = 16;
        /// <summary>calibValues: 24 doubles.</summary>
        public const int CalibValues = 24;
        /// <summary>correctionValues: 54 doubles.</summary>
        public const int CorrectionValues = 54;
        /// <summary>pointValues: one double for each of the nine correction points.</summary>
        public const int PointValues = 9;
    }
}
