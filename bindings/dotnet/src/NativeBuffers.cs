using System;
using System.Reflection;
using System.Runtime.InteropServices;

namespace Vardo.Vrdx4.Interop
{
    /// <summary>
    /// The length checks that NativeMethods makes before it calls the library: an array shorter than
    /// the header's length would let the library read or write past its end. Null passes (the
    /// library skips a null item or refuses it itself).
    /// </summary>
    internal static class NativeBuffers
    {
        /// <summary>A buffer or array that the library reads or fills in full.</summary>
        public static void Array<T>(string name, T[] values, int length)
        {
            if (values != null && values.Length < length) throw TooShort(name, length, values.Length, "elements");
        }

        /// <summary>A text input: the library reads it up to its NUL, at most fieldLength bytes.</summary>
        public static void Text(string name, byte[] text, int fieldLength)
        {
            if (text == null || text.Length >= fieldLength || System.Array.IndexOf(text, (byte)0) >= 0) return;
            throw new ArgumentException(string.Format(
                "{0} must hold a NUL within its bytes or be at least {1} bytes long; it has {2} bytes and no NUL.",
                name, fieldLength, text.Length), name);
        }

        /// <summary>A record: each of its arrays as long as the record's layout states.</summary>
        public static void Record(string name, object record)
        {
            if (record == null) return;
            foreach (FieldInfo field in record.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance))
            {
                var layout = (MarshalAsAttribute)Attribute.GetCustomAttribute(field, typeof(MarshalAsAttribute));
                var values = (double[])field.GetValue(record);
                if (values == null || values.Length != layout.SizeConst)
                {
                    throw new ArgumentException(string.Format("{0}.{1} must hold {2} values, not {3}.", name, field.Name,
                        layout.SizeConst, values == null ? "null" : values.Length.ToString()), name);
                }
            }
        }

        static ArgumentException TooShort(string name, int needed, int given, string unit)
        {
            return new ArgumentException(string.Format(
                "{0} must hold at least {1} {2}; the array given has {3}.", name, needed, unit, given), name);
        }
    }
}
