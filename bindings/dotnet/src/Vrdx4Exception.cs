using System;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4
{
    /// <summary>
    /// A libVRDX4 call returned a failing result. <see cref="Code"/> is the raw result,
    /// <see cref="CodeName"/> its name in the header (VRDX4_ERR_NO_CONTROL, ...), or
    /// "MonitorTransfer" for a monitor-control library failure, which the library passes on as that
    /// library's own negative value. Each code has its own subclass, so callers can catch the ones
    /// they handle.
    /// </summary>
    public class Vrdx4Exception : Exception
    {
        /// <summary>The raw result of the call.</summary>
        public int Code { get; }

        /// <summary>The result's name: the header's name, or "MonitorTransfer", or "Unknown".</summary>
        public string CodeName { get; }

        /// <summary>The exported function that returned the result.</summary>
        public string Function { get; }

        /// <summary>Makes the exception with the message "FUNCTION failed: NAME (0x...). ADVICE".</summary>
        /// <param name="code">The raw result.</param>
        /// <param name="codeName">The result's name.</param>
        /// <param name="function">The exported function that returned it.</param>
        /// <param name="advice">What the result means and what to do.</param>
        protected Vrdx4Exception(int code, string codeName, string function, string advice)
            : base(MessageFor(code, codeName, function, advice))
        {
            Code = code;
            CodeName = codeName;
            Function = function;
        }

        static string MessageFor(int code, string codeName, string function, string advice)
        {
            return string.Format("{0} failed: {1} (0x{2:X8}). {3}", function, codeName, code, advice);
        }

        /// <summary>The exception for a failing result.</summary>
        /// <param name="code">The failing result.</param>
        /// <param name="function">The exported function that returned it.</param>
        /// <returns>The exception of the result's class.</returns>
        public static Vrdx4Exception FromCode(int code, string function)
        {
            switch (code)
            {
                case NativeConstants.VRDX4_ERR_FAIL: return new FailException(function);
                case NativeConstants.VRDX4_ERR_PARAM: return new ParamException(function);
                case NativeConstants.VRDX4_ERR_ALREADY: return new AlreadyException(function);
                case NativeConstants.VRDX4_ERR_NOT_AVAILABLE: return new NotAvailableException(function);
                case NativeConstants.VRDX4_ERR_HANDLE: return new HandleException(function);
                case NativeConstants.VRDX4_ERR_BUSY: return new BusyException(function);
                case NativeConstants.VRDX4_ERR_NO_CONTROL: return new NoControlException(function);
            }
            // The library's own codes have the top bit set and the next bits clear; the monitor
            // library's failures are small negative numbers.
            if (code < 0 && (code & 0x7F000000) != 0) return new MonitorTransferException(code, function);
            return new UnknownResultException(code, function);
        }

        /// <summary>Throws the exception for a failing result; 0 returns.</summary>
        /// <param name="result">The result.</param>
        /// <param name="function">The exported function that returned it.</param>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public static void Check(int result, string function)
        {
            if (result != NativeConstants.VRDX4_OK) throw FromCode(result, function);
        }
    }

    /// <summary>VRDX4_ERR_FAIL: the command failed (no reply, a refused or unconfirmed write, an unknown device).</summary>
    public sealed class FailException : Vrdx4Exception
    {
        internal FailException(string function)
            : base(NativeConstants.VRDX4_ERR_FAIL, "VRDX4_ERR_FAIL", function,
                   "The unit did not carry out the command, or did not confirm it.") { }
    }

    /// <summary>VRDX4_ERR_PARAM: the library refused an argument as out of range.</summary>
    public sealed class ParamException : Vrdx4Exception
    {
        internal ParamException(string function)
            : base(NativeConstants.VRDX4_ERR_PARAM, "VRDX4_ERR_PARAM", function,
                   "An argument is outside its range; nothing was sent.") { }
    }

    /// <summary>VRDX4_ERR_ALREADY: control is already held by this process, or the device is already registered.</summary>
    public sealed class AlreadyException : Vrdx4Exception
    {
        internal AlreadyException(string function)
            : base(NativeConstants.VRDX4_ERR_ALREADY, "VRDX4_ERR_ALREADY", function,
                   "This process already holds the unit's control, or the device is already registered.") { }
    }

    /// <summary>VRDX4_ERR_NOT_AVAILABLE: the command is not available for this device or in its sensor mode.</summary>
    public sealed class NotAvailableException : Vrdx4Exception
    {
        internal NotAvailableException(string function)
            : base(NativeConstants.VRDX4_ERR_NOT_AVAILABLE, "VRDX4_ERR_NOT_AVAILABLE", function,
                   "The command is not available on this device or in its current sensor mode.") { }
    }

    /// <summary>VRDX4_ERR_HANDLE: the device handle names no device.</summary>
    public sealed class HandleException : Vrdx4Exception
    {
        internal HandleException(string function)
            : base(NativeConstants.VRDX4_ERR_HANDLE, "VRDX4_ERR_HANDLE", function,
                   "The handle names no device; handles change with every search.") { }
    }

    /// <summary>VRDX4_ERR_BUSY: another call kept the device busy for the whole wait (about 60 s).</summary>
    public sealed class BusyException : Vrdx4Exception
    {
        internal BusyException(string function)
            : base(NativeConstants.VRDX4_ERR_BUSY, "VRDX4_ERR_BUSY", function,
                   "Another call kept the device busy for the whole wait.") { }
    }

    /// <summary>VRDX4_ERR_NO_CONTROL: a write without control of the unit, or the unit gave control to someone else.</summary>
    public sealed class NoControlException : Vrdx4Exception
    {
        internal NoControlException(string function)
            : base(NativeConstants.VRDX4_ERR_NO_CONTROL, "VRDX4_ERR_NO_CONTROL", function,
                   "Writes need control of the unit (Unit.TakeControl); the unit refuses it while another party holds it.") { }
    }

    /// <summary>A monitor-channel transfer failed; <see cref="Vrdx4Exception.Code"/> is the monitor library's own value.</summary>
    public sealed class MonitorTransferException : Vrdx4Exception
    {
        internal MonitorTransferException(int code, string function)
            : base(code, "MonitorTransfer", function,
                   string.Format("The monitor-control library reported {0} for the transfer.", code)) { }
    }

    /// <summary>A result that is neither success nor one of the known failures.</summary>
    public sealed class UnknownResultException : Vrdx4Exception
    {
        internal UnknownResultException(int code, string function)
            : base(code, "Unknown", function, "The library returned a result this binding does not know.") { }
    }
}
