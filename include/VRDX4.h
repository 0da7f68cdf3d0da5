/* libVRDX4: control of the "Vardo Orbit Probe Mk-II" sensor unit.
 *
 * Two families of plain C functions. VRDX4_* are the high-level calls: each claims the device's
 * busy flag and runs one or more device commands. VRDX4C_* run exactly one device command each and
 * take no busy flag. Every function returns a signed 32-bit result: 0 for success, a value with the
 * top bit set for failure (a monitor-channel transfer failure comes back as the monitor library's
 * own negative value). */
#ifndef VRDX4_H
#define VRDX4_H

#include <stdint.h>

#if defined(_WIN32)
#define VRDX4_CALL __stdcall
#else
#define VRDX4_CALL
#endif

#if defined(VRDX4_BUILD) && !defined(_WIN32)
#define VRDX4_API __attribute__((visibility("default")))
#else
#define VRDX4_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes. */
#define VRDX4_OK ((int32_t)0)
#define VRDX4_ERR_FAIL ((int32_t)0x80000000u)
#define VRDX4_ERR_PARAM ((int32_t)0x80000001u)
#define VRDX4_ERR_ALREADY ((int32_t)0x80000004u)
#define VRDX4_ERR_NOT_AVAILABLE ((int32_t)0x80000007u)
#define VRDX4_ERR_HANDLE ((int32_t)0x8000000Au)
#define VRDX4_ERR_BUSY ((int32_t)0x8000000Cu)
#define VRDX4_ERR_NO_CONTROL ((int32_t)0x8000000Eu)

/* VRDX4_GetCommunicationPath results. */
#define VRDX4_PATH_MONITOR 1
#define VRDX4_PATH_SERIAL 2
#define VRDX4_PATH_NONE 3

/* Device handles: 0 to 999 name units found by VRDX4_Find, 1000 and up devices registered by
 * their monitor-control handle. Handles are positions and change when the tables change. */
typedef int32_t VRDX4_DeviceHandle;

/* Reference data of the calibration record. */
typedef struct CalibReference {
    double refXyzForCalib[15];
    double xyzCountForCalib[15];
} CalibReference;

/* Reference data of the correction points: nine XYZ triples, then nine RGB triples. */
typedef struct CorrectionReference {
    double refXyzForCorrection[27];
    double rgbForCorrection[27];
} CorrectionReference;

#ifdef __cplusplus
static_assert(sizeof(CalibReference) == 240, "CalibReference is 30 doubles");
static_assert(sizeof(CorrectionReference) == 432, "CorrectionReference is 54 doubles");
#else
_Static_assert(sizeof(CalibReference) == 240, "CalibReference is 30 doubles");
_Static_assert(sizeof(CorrectionReference) == 432, "CorrectionReference is 54 doubles");
#endif

/* ---- Library frame -------------------------------------------------------------------------- */

/* 0x01000009: version 1.0.0.9, one byte per component. */
VRDX4_API int32_t VRDX4_CALL VRDX4_LibVersion(void);
/* 1 monitor channel, 2 serial port, 3 when the handle names no device. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetCommunicationPath(int32_t handle);

/* ---- Device commands: last-command status ---------------------------------------------------- */

/* Any output may be null. VRDX4_ERR_NOT_AVAILABLE on a serial unit. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetResultLastCommand(int32_t handle, uint16_t *lastCommand,
                                                         int32_t *completed, int32_t *succeeded);

/* ---- Discovery, registration, control, identity, sensor mode -------------------------------- */

/* Searches 0 the monitor channel then serial ports 0 to 4, 1 the monitor channel only, 2 the serial
 * ports only; any other type searches nothing. Rebuilds the table of found units (handles 0, 1, ...)
 * and returns how many were found; 0 also when some device stayed busy. */
VRDX4_API int32_t VRDX4_CALL VRDX4_Find(int32_t searchType);
/* pin may be null; it receives the issued (or already held) PIN whatever the result. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetControl(int32_t handle, int32_t *pin);
VRDX4_API int32_t VRDX4_CALL VRDX4_ReleaseControl(int32_t handle);
/* Frees the unit whoever holds its control; needs no PIN. */
VRDX4_API int32_t VRDX4_CALL VRDX4_ForceRelease(int32_t handle);

/* serialNumber (9 bytes) and modelName (33 bytes) may each be null; both parts run, the first
 * failure is returned. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetSerialModel(int32_t handle, char *serialNumber, char *modelName);
/* Either pointer may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFirmVersion(int32_t handle, int32_t *first, int32_t *second);
/* Mode 0 or 1. A TQ580 device is given 3000 ms after every mode write. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetSensorMode(int32_t handle, int32_t mode);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetSensorMode(int32_t handle, int32_t *mode);
/* Either text may be null: a serial number of up to 8, a model name of up to 32 characters
 * (16 on a TQ580 device). */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetSerialModel(int32_t handle, const char *serialNumber,
                                                  const char *modelName);

/* modelName: 33 bytes; trailing spaces are removed. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetModelName(int32_t handle, char *modelName);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetModelName(int32_t handle, const char *modelName);
/* serialNumber: 9 bytes. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetSerialNumber(int32_t handle, char *serialNumber);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetSerialNumber(int32_t handle, const char *serialNumber);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFirmVersion(int32_t handle, int32_t *first, int32_t *second);
/* pin may be null. VRDX4_ERR_ALREADY (held PIN reported) without an exchange when control is held;
 * VRDX4_ERR_NO_CONTROL when the unit issues PIN 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_AquireControlPIN(int32_t handle, uint16_t *pin);
VRDX4_API int32_t VRDX4_CALL VRDX4C_ReturnControlPIN(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_ForceResetControlPIN(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetSensorMode(int32_t handle, int32_t *mode);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetSensorMode(int32_t handle, int32_t mode);

/* Registration by monitor device handle; none of these claims a busy flag. */
/* The device handle (1000 and up) of the registered device, or -1. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHandleIndex(int32_t monitorDeviceHandle);
/* 1 or 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidHandle(int32_t monitorDeviceHandle);
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidVRDX4Handle(int32_t monitorDeviceHandle);
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidTQ580Handle(int32_t monitorDeviceHandle);
/* VRDX4_OK; 3 when registered but its sensor mode could not be read; VRDX4_ERR_ALREADY;
 * VRDX4_ERR_FAIL. Learn the new handle with VRDX4_GetHandleIndex. */
VRDX4_API int32_t VRDX4_CALL VRDX4_RegisterHandle(int32_t monitorDeviceHandle);

/* ---- Illuminance, presence, reset and EEPROM -------------------------------------------------- */

/* Reset one of the unit's five targets, 0 to 4. */
VRDX4_API int32_t VRDX4_CALL VRDX4_Reset(int32_t handle, int32_t target);

/* Illuminance in lux (integer part plus hundredths) and as the sensor's voltage reading. Each
 * measurement starts the sensor, then reads the result; the output is 0 when either fails. */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByLux(int32_t handle, double *lux);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByLux(int32_t handle, double *lux);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByVolt(int32_t handle, uint32_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByVolt(int32_t handle, uint32_t *volt);

/* Correction points; need sensor mode 1. Front: range 0 (Low set) or 1 (Full set); level 0 Low,
 * 1 Middle, 2 High. The setters take 0.0 to 4000.0 lux and a voltage reading up to 1023. Getter
 * outputs may be null and are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorCorrection(int32_t handle, int32_t range, int32_t level,
                                                                       double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorCorrection(int32_t handle, int32_t range, int32_t level,
                                                                       double *lux, uint32_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4_SetUpperIlluminanceSensorCorrection(int32_t handle, int32_t level, double lux,
                                                                       uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetUpperIlluminanceSensorCorrection(int32_t handle, int32_t level, double *lux,
                                                                       uint32_t *volt);

/* Front sensor range, 0 or 1. The getter's output may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorRange(int32_t handle, int32_t *range);

/* Presence sensor. On/off, detection mode (0 to 3) and status (0 to 3, 0xFFFF unknown) are
 * refused in sensor mode 1; measurements and correction records need sensor mode 1. Correction
 * kind 0 Short, 1 Long; values up to 65535 and 1023. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectOnOff(int32_t handle, int32_t flag);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectOnOff(int32_t handle, int32_t *flag);
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectMode(int32_t handle, int32_t mode);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectMode(int32_t handle, int32_t *mode);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectStatus(int32_t handle, int32_t *status);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectVolt(int32_t handle, uint32_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectDistance(int32_t handle, uint32_t *distance);
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t first,
                                                                uint32_t second);
/* Outputs may be null and are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t *first,
                                                                uint32_t *second);

/* Device commands: reset and EEPROM words through the address register. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_EachReset(int32_t handle, int32_t target);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMAddress(int32_t handle, uint16_t *address);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMAddress(int32_t handle, uint16_t address);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMData(int32_t handle, uint16_t *data);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMData(int32_t handle, uint16_t data);

/* Device commands: illuminance range, measurement starts and results. The range getter's output
 * may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorRange(int32_t handle, int32_t *range);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureLux(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultLux(int32_t handle, double *lux);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureLux(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultLux(int32_t handle, double *lux);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureVolt(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultVolt(int32_t handle, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureVolt(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultVolt(int32_t handle, uint16_t *volt);

/* Device commands: presence controls (refused in sensor mode 1). */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectOnOff(int32_t handle, int32_t *flag);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectOnOff(int32_t handle, int32_t flag);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectStatus(int32_t handle, int32_t *status);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectMode(int32_t handle, int32_t *mode);
/* Modes other than 1 to 3 are sent as 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectMode(int32_t handle, int32_t mode);

/* Device commands: illuminance correction points (refused in sensor mode 0). Read outputs may be
 * null; writes use the voltage's low 16 bits and refuse an illuminance outside 0 to 65535.99. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowLow(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowLow(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowMiddle(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowMiddle(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowHigh(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowHigh(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullLow(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullLow(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullMiddle(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullMiddle(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullHigh(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullHigh(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionLow(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionLow(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionMiddle(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionMiddle(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionHigh(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionHigh(int32_t handle, double lux, uint32_t volt);

/* Device commands: presence correction records, measurement starts and results (refused in
 * sensor mode 0). Correction read outputs may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionShort(int32_t handle, uint16_t *first, uint16_t *second);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionShort(int32_t handle, uint16_t first, uint16_t second);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionLong(int32_t handle, uint16_t *first, uint16_t *second);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionLong(int32_t handle, uint16_t first, uint16_t second);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureVolt(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultVolt(int32_t handle, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureDistance(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultDistance(int32_t handle, uint16_t *distance);

/* ---- Colour sensor: state, measurement, gain -------------------------------------------------- */

/* Colour sensor identity: the unit's bytes as sent, with no terminator added. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorSerial(int32_t handle, char *serial /* 8 bytes */);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorFirmVersion(int32_t handle, char *version /* 10 bytes */);
/* Arm: status 0 closed, 1 open, 0xFFFF for any other reply. */
VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorOpen(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorClose(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorStatus(int32_t handle, int32_t *status);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorNumMove(int32_t handle, uint32_t *count);
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorNumMove(int32_t handle, uint32_t count);
/* Zero calibration: VRDX4_OK only when it ran and the unit reports result 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4_DoColorSensorZeroCalib(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorZeroCalibStatus(int32_t handle, int32_t *calibResult);
/* Measurements: all three outputs are required; a failed measurement leaves 0.0 in each. */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureXYZ(int32_t handle, double *x, double *y, double *z);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureJiguXYZCount(int32_t handle, double *x, double *y, double *z);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureRGB(int32_t handle, double *r, double *g, double *b);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureXYZCount(int32_t handle, double *x, double *y, double *z);
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorJiguMode(int32_t handle, int32_t jigMode);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorJiguMode(int32_t handle, int32_t *jigMode);
/* Gain mode and three gain flags, each 0 or 1. Both calls report VRDX4_ERR_FAIL only when both
 * of their commands failed, VRDX4_OK otherwise. The getter writes every non-null output, with 0
 * for a value whose read failed. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorGainSetting(int32_t handle, int32_t mode, int32_t flag1,
                                                             int32_t flag2, int32_t flag3);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorGainSetting(int32_t handle, int32_t *mode, int32_t *flag1,
                                                             int32_t *flag2, int32_t *flag3);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorWarmingUp(int32_t handle, int32_t *warmingUp);
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorWarmingUp(int32_t handle, int32_t warmingUp);

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorSerialNumber(int32_t handle, char *serial /* 8 bytes */);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFirmVersion(int32_t handle, char *version /* 10 bytes */);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorStatus(int32_t handle, int32_t *status);
/* 1 opens the arm; every other value closes it. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorStatus(int32_t handle, int32_t status);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetArmMoveCounter(int32_t handle, uint32_t *count);
/* VRDX4_ERR_NOT_AVAILABLE in sensor mode 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetArmMoveCounter(int32_t handle, uint32_t count);
/* Mode 0 XYZ, 1 RGB, 2 XYZ counts. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorMeasure(int32_t handle, int32_t mode);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorMeasureMode(int32_t handle, int32_t *mode);
/* Any output may be null; outputs are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorMeasureResult(int32_t handle, double *first, double *second,
                                                          double *third);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorSensorZeroCalib(int32_t handle);
/* 0 or 1 as the unit replies, 0xFFFF for any other reply. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorZeroCalibResult(int32_t handle, int32_t *calibResult);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetOrbitWarmingUp(int32_t handle, int32_t *warmingUp);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetOrbitWarmingUp(int32_t handle, int32_t warmingUp);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorJiguMode(int32_t handle, int32_t *jigMode);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorJiguMode(int32_t handle, int32_t jigMode);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorMeasureXYZCount(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_ExistColorXYZCountResult(int32_t handle, int32_t *exists);
/* Any output may be null; outputs are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorXYZCountResult(int32_t handle, double *x, double *y, double *z);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorGainMode(int32_t handle, int32_t *mode);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorGainMode(int32_t handle, int32_t mode);
/* Any output may be null; outputs are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorGainSetting(int32_t handle, int32_t *flag1, int32_t *flag2,
                                                              int32_t *flag3);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorGainSetting(int32_t handle, int32_t flag1, int32_t flag2,
                                                              int32_t flag3);

/* ---- Colour data sets: selection, description, correction day, calibration data ---------------- */

/* The data index combines both sets: 0, 1 or 2 name the factory set with that factory data index,
 * 3 the user set. Only 0 and 3 can be selected; the selection chooses the set that the calls below
 * work on. Correction data indexes are 0 to 3. Either output may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorDataIndex(int32_t handle, int32_t dataIndex,
                                                           int32_t correctionDataIndex);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorDataIndex(int32_t handle, int32_t *dataIndex,
                                                           int32_t *correctionDataIndex);
/* description: 16 bytes, or a zero-terminated text shorter than that, or null to skip it. The
 * correction day is written only when year (0 to 3000), month and day are all non-zero. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorDateDesc(int32_t handle, const char *description,
                                                          int32_t year, int32_t month, int32_t day);
/* description: a buffer of at least 17 bytes, or null. Any date output may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorDateDesc(int32_t handle, char *description,
                                                          int32_t *year, int32_t *month, int32_t *day);
/* calibType 0 or 1; calibValues: 24 doubles. A null array or reference skips that item. Target
 * brightness and temperature must lie in 0 to 65535.99 and every value must keep its integer
 * digits in 11 characters of text. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorCalibData(int32_t handle, double targetBright,
                                                           double targetTemp, int32_t calibType,
                                                           const double *calibValues,
                                                           const CalibReference *reference);
/* Any output may be null; without calibValues only the target brightness, temperature and type
 * are read. calibType 2 stands for a stored type other than the two known ones. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCalibData(int32_t handle, double *targetBright,
                                                           double *targetTemp, int32_t *calibType,
                                                           double *calibValues,
                                                           CalibReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCalibData(int32_t handle);

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataIndex(int32_t handle, int32_t *index);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataIndex(int32_t handle, int32_t index);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCorrectionDataIndex(int32_t handle,
                                                                             uint16_t *index);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCorrectionDataIndex(int32_t handle,
                                                                             uint16_t index);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataDesc(int32_t handle, char *description);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataDesc(int32_t handle,
                                                                  const char *description);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataCorrectDay(int32_t handle, int32_t *year,
                                                                        int32_t *month, int32_t *day);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataCorrectDay(int32_t handle, int32_t year,
                                                                        int32_t month, int32_t day);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCalibData(int32_t handle, double *targetBright,
                                                                   double *targetTemp,
                                                                   int32_t *calibType,
                                                                   double *calibValues);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCalibData(int32_t handle, double targetBright,
                                                                   double targetTemp, int32_t calibType,
                                                                   const double *calibValues);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCalib(int32_t handle,
                                                                        CalibReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCalib(int32_t handle,
                                                                        const CalibReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryXYZCountForCalib(int32_t handle,
                                                                          CalibReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryXYZCountForCalib(int32_t handle,
                                                                          const CalibReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCorrectionDataIndex(int32_t handle, uint16_t *index);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCorrectionDataIndex(int32_t handle, uint16_t index);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserDataDesc(int32_t handle, char *description);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserDataDesc(int32_t handle, const char *description);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserDataCorrectDay(int32_t handle, int32_t *year,
                                                                     int32_t *month, int32_t *day);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserDataCorrectDay(int32_t handle, int32_t year,
                                                                     int32_t month, int32_t day);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCalibData(int32_t handle, double *targetBright,
                                                                double *targetTemp, int32_t *calibType,
                                                                double *calibValues);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCalibData(int32_t handle, double targetBright,
                                                                double targetTemp, int32_t calibType,
                                                                const double *calibValues);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCalib(int32_t handle,
                                                                     CalibReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCalib(int32_t handle,
                                                                     const CalibReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserXYZCountForCalib(int32_t handle,
                                                                       CalibReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserXYZCountForCalib(int32_t handle,
                                                                       const CalibReference *reference);
/* Tells the unit to use the calibration data; names no data set. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCalibData(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryTargetBrightAndTemp(int32_t handle,
                                                                             double *targetBright,
                                                                             double *targetTemp,
                                                                             int32_t *calibType);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserTargetBrightAndTemp(int32_t handle,
                                                                          double *targetBright,
                                                                          double *targetTemp,
                                                                          int32_t *calibType);

/* ---- Colour data sets: correction values, points, gamma, threshold, current and maker data ----- */

/* Correction values: 54 doubles, two blocks of nine triples. With a device that is not a sensor
 * unit they move in three pieces; every transfer failure there is VRDX4_ERR_FAIL, and reads need
 * control too. A value without an 11-character text: VRDX4_ERR_PARAM, nothing sent. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCorrecttionData(int32_t handle, double *correctionValues);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCorrecttionData(int32_t handle,
                                                                        const double *correctionValues);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCorrecttionData(int32_t handle, double *correctionValues);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCorrecttionData(int32_t handle, const double *correctionValues);

/* Correction points: nine point values with the XYZ or the RGB half of the reference. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData(int32_t handle, double *pointValues,
                                                                                CorrectionReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData(
    int32_t handle, const double *pointValues, const CorrectionReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRGBForCorrectionData(int32_t handle, double *pointValues,
                                                                             CorrectionReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRGBForCorrectionData(int32_t handle,
                                                                             const double *pointValues,
                                                                             const CorrectionReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCorrectionData(int32_t handle, double *pointValues,
                                                                             CorrectionReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCorrectionData(int32_t handle,
                                                                             const double *pointValues,
                                                                             const CorrectionReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRGBForCorrectionData(int32_t handle, double *pointValues,
                                                                          CorrectionReference *reference);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRGBForCorrectionData(int32_t handle, const double *pointValues,
                                                                          const CorrectionReference *reference);

/* Gamma 0 to 6553.5 in tenths; threshold 0 to 65535.99 in hundredths. Other values:
 * VRDX4_ERR_PARAM, nothing sent. A failed read leaves 0.0. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                               double *gammaForCorrection);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                               double gammaForCorrection);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                               double *thresholdForCorrection);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                               double thresholdForCorrection);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                            double *gammaForCorrection);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                            double gammaForCorrection);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                            double *thresholdForCorrection);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                            double thresholdForCorrection);

/* Tells the unit to use the correction data (no payload). */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCorrectionData(int32_t handle);

/* What the unit currently uses, and the maker's calibration data. The calibration reads accept
 * null outputs and still read; the correction values read needs its array. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorCurrentCalibData(int32_t handle, int32_t *calibType,
                                                                   double *calibValues);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorCurrentCorrecttionData(int32_t handle, double *correctionValues);
VRDX4_API int32_t VRDX4_CALL VRDX4C_DeleteCorrectionData(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColrSensorMakerCalibData(int32_t handle, double *calibValues);

/* All five correction items of the selected data set; a null pointer skips its item, and the
 * setter skips a gamma or threshold of exactly 0.0 (it tests only the reference pointer of the
 * two point arrays). VRDX4_ERR_NOT_AVAILABLE if any step gave it, else VRDX4_ERR_FAIL if any
 * failed. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorCorrectionData(int32_t handle, const double *correctionValues,
                                                                const double *pointValues,
                                                                const CorrectionReference *reference,
                                                                double gammaForCorrection,
                                                                double thresholdForCorrection);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCorrectionData(int32_t handle, double *correctionValues,
                                                                double *pointValues, CorrectionReference *reference,
                                                                double *gammaForCorrection,
                                                                double *thresholdForCorrection);
VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCorrectionData(int32_t handle);
/* The type output receives 2 when the read fails. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCurrentCalibData(int32_t handle, int32_t *calibType,
                                                                  double *calibValues);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCurrentCorrectionData(int32_t handle, double *correctionValues);
VRDX4_API int32_t VRDX4_CALL VRDX4_DeleteColorSensorCorrectionData(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorMakerCalibData(int32_t handle, double *calibValues);

#ifdef __cplusplus
}
#endif

#endif
