using System.Runtime.CompilerServices;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4
{
    public sealed partial class Unit
    {
        /// <summary>Whether the unit comes from an earlier search (a registered device never does).</summary>
        internal bool IsStale { get { return !monitorDeviceHandle.HasValue && generation != Library.SearchGeneration; } }

        /// <summary>The device in the control ledger: a found unit of its search, or a registered monitor device.</summary>
        internal string DeviceKey
        {
            get { return monitorDeviceHandle.HasValue ? "monitor " + monitorDeviceHandle.Value : "found " + generation + "/" + foundHandle; }
        }

        /// <summary>
        /// Takes control of the unit for a using block: <c>using (unit.TakeControl()) { ... }</c>.
        /// The block owns it; leaving the block gives it back.
        /// </summary>
        /// <returns>The control, which gives control back when disposed.</returns>
        /// <exception cref="ControlHeldException">Another block of this process (any thread) holds control of the unit,
        /// or it was taken outside a block; this never waits.</exception>
        /// <exception cref="NoControlException">Another party holds control; <see cref="ForceRelease"/> frees the unit.</exception>
        /// <exception cref="StaleUnitException">The unit comes from an earlier search.</exception>
        public UnitControl TakeControl()
        {
            int handle = Handle;
            var control = new UnitControl(this, handle);
            ControlLedger.Claim(DeviceKey, control);
            string function = nameof(NativeMethods.VRDX4_GetControl);
            try
            {
                int pin;
                int result = NativeMethods.VRDX4_GetControl(handle, out pin);
                if (result == NativeConstants.VRDX4_ERR_ALREADY)
                {
                    throw new ControlHeldException(function, ToString() +
                        "; control was taken outside a using block (NativeMethods.VRDX4_GetControl)");
                }
                if (result == NativeConstants.VRDX4_ERR_NO_CONTROL)
                {
                    throw new NoControlException(function, ToString(),
                        "Another party holds control of the unit (another program, or this process through another handle); " +
                        "it must give control back, or unit.ForceRelease() frees the unit whoever holds it.");
                }
                Check(result, function);
                control.Pin = pin;
                return control;
            }
            catch
            {
                ControlLedger.Remove(DeviceKey, control);
                throw;
            }
        }

        /// <summary>Frees the unit whoever holds its control (another program included).</summary>
        /// <exception cref="StaleUnitException">The unit comes from an earlier search.</exception>
        /// <exception cref="Vrdx4Exception">The unit did not confirm the release.</exception>
        public void ForceRelease()
        {
            Check(NativeMethods.VRDX4_ForceRelease(Handle), nameof(NativeMethods.VRDX4_ForceRelease));
        }

        /// <summary>
        /// The handle for a call that needs control: a sensor unit's control must be held by a block
        /// of this process, else the call is not made (a TQ580 device needs no control).
        /// </summary>
        internal int ControlledHandle([CallerMemberName] string caller = "")
        {
            int handle = Handle;
            if (Kind == DeviceKind.SensorUnit && !ControlLedger.Holds(DeviceKey))
            {
                throw new NoControlException(caller.Contains(".") ? caller : "Unit." + caller, ToString(),
                    "This call needs control of the unit and this process holds none: take it first, " +
                    "using (unit.TakeControl()) { ... }; if another program holds it, unit.ForceRelease() frees the unit.");
            }
            return handle;
        }
    }
}
