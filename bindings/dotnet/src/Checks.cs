using System;
using System.Text;

namespace Vardo.Vrdx4
{
    /// <summary>
    /// Argument checks made before the library is called, so that a bad value never reaches the
    /// unit and the caller learns which argument was wrong and why; and the text buffers.
    /// </summary>
    internal static class Checks
    {
        public static void Range(string name, long value, long low, long high)
        {
            if (value < low || value > high)
            {
                throw new ArgumentOutOfRangeException(name, value,
                    string.Format("{0} must be {1} to {2}, not {3}.", name, low, high, value));
            }
        }

        public static void Range(string name, double value, double low, double high)
        {
            if (double.IsNaN(value) || value < low || value > high)
            {
                throw new ArgumentOutOfRangeException(name, value,
                    string.Format("{0} must be {1} to {2}, not {3}.", name, low, high, value));
            }
        }

        public static void Defined<T>(string name, T value) where T : struct
        {
            if (!Enum.IsDefined(typeof(T), value))
            {
                throw new ArgumentOutOfRangeException(name, value,
                    string.Format("{0} must be one of {1}, not {2}.", name,
                                  string.Join(", ", Enum.GetNames(typeof(T))), Convert.ToInt64(value)));
            }
        }

        /// <summary>An array that the library reads or fills in full.</summary>
        public static void Length(string name, double[] values, int length)
        {
            if (values == null) throw new ArgumentNullException(name, name + " must hold " + length + " values.");
            if (values.Length != length)
            {
                throw new ArgumentException(
                    string.Format("{0} must hold exactly {1} values, not {2}.", name, length, values.Length), name);
            }
        }

        /// <summary>
        /// The unit stores these numbers as 11 characters of fixed-point text, so the sign and the
        /// integer digits must fit in 11 characters: below 1e11, above -1e10.
        /// </summary>
        public static void DecimalTexts(string name, double[] values)
        {
            for (int i = 0; i < values.Length; ++i)
            {
                double v = values[i];
                if (double.IsNaN(v) || double.IsInfinity(v) || v >= 1e11 || v <= -1e10)
                {
                    throw new ArgumentOutOfRangeException(name, v, string.Format(
                        "{0}[{1}] is {2}: the unit keeps 11 characters of text for a value, so it must be a " +
                        "finite number above -1e10 and below 1e11.", name, i, v));
                }
            }
        }

        /// <summary>
        /// Text for a fixed field of the unit: printable ASCII only, at most maxLength characters,
        /// in a zero-filled buffer of bufferLength bytes.
        /// </summary>
        public static byte[] Text(string name, string text, int maxLength, int bufferLength)
        {
            if (text.Length > maxLength)
            {
                throw new ArgumentException(string.Format(
                    "{0} holds at most {1} characters; \"{2}\" has {3}.", name, maxLength, text, text.Length), name);
            }
            var buffer = new byte[bufferLength];
            for (int i = 0; i < text.Length; ++i)
            {
                char c = text[i];
                if (c < 0x20 || c > 0x7E)
                {
                    throw new ArgumentException(string.Format(
                        "{0} takes printable ASCII characters only; character {1} is U+{2:X4}.", name, i, (int)c), name);
                }
                buffer[i] = (byte)c;
            }
            return buffer;
        }

        /// <summary>The text up to the first NUL (or the whole buffer), trailing spaces removed.</summary>
        public static string FromBuffer(byte[] buffer)
        {
            int end = Array.IndexOf(buffer, (byte)0);
            if (end < 0) end = buffer.Length;
            return Encoding.ASCII.GetString(buffer, 0, end).TrimEnd(' ');
        }
    }
}
