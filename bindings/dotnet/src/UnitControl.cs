using System;
using System.Collections.Generic;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4
{
    /// <summary>
    /// Control of a unit, owned by the using block that took it (<see cref="Unit.TakeControl"/>);
    /// disposing it gives back what it took, on the device it took it on, and nothing else.
    /// </summary>
    public sealed class UnitControl : IDisposable
    {
        readonly Unit unit;
        readonly int handle;
        bool held = true;

        internal UnitControl(Unit unit, int handle)
        {
            this.unit = unit;
            this.handle = handle;
        }

        /// <summary>The unit whose control this is.</summary>
        public Unit Unit { get { return unit; } }

        /// <summary>The control PIN that the unit issued.</summary>
        public int Pin { get; internal set; }

        /// <summary>Whether this block still holds control (not given back, its unit not of an earlier search).</summary>
        public bool IsHeld { get { lock (ControlLedger.Gate) return held && !unit.IsStale; } }

        /// <summary>
        /// Gives control back. A unit of an earlier search gives back nothing: the search gave its
        /// control back already, and its handle may name another unit now.
        /// </summary>
        /// <exception cref="Vrdx4Exception">The unit did not take control back.</exception>
        public void GiveBack()
        {
            lock (ControlLedger.Gate)
            {
                if (!held) return;
                held = false;
                ControlLedger.Remove(unit.DeviceKey, this);
            }
            if (unit.IsStale) return;
            int current = unit.MonitorDeviceHandle.HasValue ? NativeMethods.VRDX4_GetHandleIndex(unit.MonitorDeviceHandle.Value) : handle;
            if (current < 0) return;  // the registered device is gone, and its control with it
            Vrdx4Exception.Check(NativeMethods.VRDX4_ReleaseControl(current), nameof(NativeMethods.VRDX4_ReleaseControl),
                                 unit.ToString());
        }

        /// <summary>
        /// Gives control back. Failures are not thrown from here, so that an exception leaving a
        /// using block is not replaced; call <see cref="GiveBack"/> to see them.
        /// </summary>
        public void Dispose()
        {
            try { GiveBack(); }
            catch (Vrdx4Exception) { }
        }
    }

    /// <summary>
    /// The controls that the using blocks of this process hold, one per device at most, and the
    /// exit hooks that give them back when the process ends.
    /// </summary>
    internal static class ControlLedger
    {
        internal static readonly object Gate = new object();
        static readonly Dictionary<string, UnitControl> held = new Dictionary<string, UnitControl>();
        static bool hooked;

        /// <summary>Enters a new block's control for the device, or throws when a block holds it.</summary>
        internal static void Claim(string key, UnitControl control)
        {
            lock (Gate)
            {
                UnitControl other;
                if (held.TryGetValue(key, out other) && other.IsHeld)
                {
                    throw new ControlHeldException("Unit.TakeControl", control.Unit.ToString());
                }
                held[key] = control;
                if (!hooked)
                {
                    hooked = true;
                    ExitHooks.Install(Library.HandleExitSignals);
                }
            }
        }

        internal static void Remove(string key, UnitControl control)
        {
            lock (Gate)
            {
                UnitControl entered;
                if (held.TryGetValue(key, out entered) && entered == control) held.Remove(key);
            }
        }

        /// <summary>Whether a block of this process holds control of the device.</summary>
        internal static bool Holds(string key)
        {
            lock (Gate)
            {
                UnitControl control;
                return held.TryGetValue(key, out control) && control.IsHeld;
            }
        }

        /// <summary>A search gave the found units' control back; their blocks hold nothing now.</summary>
        internal static void ForgetEarlierSearches()
        {
            lock (Gate)
            {
                var stale = new List<string>();
                foreach (var entry in held)
                {
                    if (entry.Value.Unit.IsStale) stale.Add(entry.Key);
                }
                foreach (string key in stale) held.Remove(key);
            }
        }

        internal static void GiveBackAll()
        {
            List<UnitControl> open;
            lock (Gate) open = new List<UnitControl>(held.Values);
            foreach (UnitControl control in open) control.Dispose();
        }
    }
}
