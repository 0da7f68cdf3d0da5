using System;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4
{
    /// <summary>
    /// A libVRDX4 call returned a failing result. <see cref="Code"/> is the raw result,
    /// <see cref="CodeName"/> its name in the header (VRDX4_ERR_NO_CONTROL, ...), or
    /// "MonitorTransfer" for a monitor-control library failure, which the library passes on as that
    /// library's own negative value. Each code has its own subclass (bindings/result_codes.json
    /// decides which), so callers can catch the ones they handle.
    /// </summary>
    public class Vrdx4Exception : Exception
    {
        /// <summary>The raw result of the call.</summary>
        public int Code { get; }

        /// <summary>The result's name: the header's name, or "MonitorTransfer".</summary>
        public string CodeName { get; }

        /// <summary>The exported function (or binding method) that failed.</summary>
        public string Function { get; }

        /// <summary>Builds "FUNCTION failed: NAME (0xCODE): meaning. advice" and the context, if any.</summary>
        /// <param name="code">The raw result.</param>
        /// <param name="codeName">The result's name.</param>
        /// <param name="function">The function that failed.</param>
        /// <param name="meaning">What the result means.</param>
        /// <param name="advice">What to do about it.</param>
        /// <param name="context">What the binding knows besides (which unit, which argument), or null.</param>
        protected Vrdx4Exception(int code, string codeName, string function, string meaning, string advice, string context)
            : base(string.Format("{0} failed: {1} (0x{2:X8}): {3}. {4}{5}", function, codeName, code, meaning, advice,
                                 string.IsNullOrEmpty(context) ? "" : " (" + context + ")"))
        {
            Code = code;
            CodeName = codeName;
            Function = function;
        }

        /// <summary>The exception for a failing (negative) result.</summary>
        /// <param name="code">A negative result.</param>
        /// <param name="function">The export that returned it.</param>
        /// <returns>The code's exception; a negative code the table does not list gives <see cref="MonitorTransferException"/>.</returns>
        /// <exception cref="ArgumentOutOfRangeException">The code is 0 or more: a success.</exception>
        public static Vrdx4Exception FromCode(int code, string function)
        {
            if (code >= 0) throw new ArgumentOutOfRangeException("code", code, "A result of 0 or more is a success, not a failure.");
            return ResultCodes.ExceptionFor(code, function, null);
        }

        /// <summary>Returns a result of 0 or more (a success, a count or a status); throws for a negative one.</summary>
        /// <param name="result">The library's result.</param>
        /// <param name="function">The export that returned it.</param>
        /// <returns>The result.</returns>
        /// <exception cref="Vrdx4Exception">The result is negative: the code's own subclass.</exception>
        public static int Check(int result, string function)
        {
            if (result < 0) throw ResultCodes.ExceptionFor(result, function, null);
            return result;
        }

        /// <summary>As <see cref="Check(int, string)"/>, with what the binding knows besides for the message.</summary>
        internal static int Check(int result, string function, string context)
        {
            if (result < 0) throw ResultCodes.ExceptionFor(result, function, context);
            return result;
        }
    }

    /// <summary>
    /// Another using block of this process (on any thread), or control taken outside one, holds
    /// control of the unit already; control is never shared between blocks.
    /// </summary>
    public sealed class ControlHeldException : AlreadyException
    {
        internal ControlHeldException(string function, string context)
            : base(function, context, "Another block of this process holds control of this unit: " +
                   "leave that block first, or do the work inside it.") { }
    }

    /// <summary>The unit comes from an earlier search; every search renumbers the units and gives their control back.</summary>
    public sealed class StaleUnitException : HandleException
    {
        internal StaleUnitException(string function, string context)
            : base(function, context, "This unit comes from an earlier search, which renumbered the units: " +
                   "search again (Library.Find) and use the units of the last search.") { }
    }

    /// <summary>No longer raised: every negative result the table does not list is a <see cref="MonitorTransferException"/>.</summary>
    [Obsolete("No longer raised; negative results the table does not list raise MonitorTransferException.")]
    public sealed class UnknownResultException : Vrdx4Exception
    {
        UnknownResultException(int code, string function)
            : base(code, "Unknown", function, "a result this binding does not know", "", null) { }
    }
}
