-- What the scripts that drive Ardour 7 headless on its dummy audio backend share
-- (ardour-automation.lua, ardour-sidechain.lua). Loaded with dofile (); returns a table.
--
-- The dummy backend renders faster than real time and needs no server; its device "Sine Wave 1K,
-- 1/3 Oct" gives each capture port a sine a third of an octave above the one before, the fifth
-- at 1 kHz, which the scripts feed their tracks. Ardour's own export renders the session.

local dummy = { rate = 48000, tone_port = "system:capture_5" }

-- Ardour's own "WAV @ session-rate" export preset.
local wav_preset = "75969a1c-3133-4694-864b-a1fa50e43348"

function dummy.fail (message)
	print ("error: " .. message)
	os.exit (1)
end

-- Starts the backend and creates or loads (action "create" or "open") the session NAME in FOLDER.
function dummy.session (action, folder, name)
	local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
	if not backend then
		dummy.fail ("no dummy backend")
	end
	backend:set_device_name ("Sine Wave 1K, 1/3 Oct")

	local session
	if action == "create" then
		session = create_session (folder, name, dummy.rate)
	else
		session = load_session (folder, name)
	end
	if not session then
		dummy.fail ("could not " .. action .. " the session in " .. folder)
	end
	return session
end

-- Puts the LV2 plug-in URI first on TRACK.
function dummy.add_plugin (session, track, uri)
	local plugin = ARDOUR.LuaAPI.new_plugin (session, uri, ARDOUR.PluginType.LV2, "")
	if plugin:isnil () then
		dummy.fail ("Ardour could not load the LV2 plug-in " .. uri)
	end
	if track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then
		dummy.fail ("the plug-in does not fit the stereo track")
	end
	track:to_track ():monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
end

-- The control Ardour offers for the plug-in parameter ID: the parameters are LV2 properties, and
-- Ardour names their controls after the property's URI.
function dummy.control (insert, uri, id)
	local automatable = insert:to_automatable ()
	for parameter in automatable:all_automatable_params ():iter () do
		local c = automatable:automation_control (parameter, false)
		if not c:isnil () and c:name () == "property-" .. uri .. ":" .. id then
			return c
		end
	end
	dummy.fail ("Ardour offers no control for the parameter " .. id)
end

-- Feeds both inputs of each route the 1 kHz sine alone; the engine takes new connections at its
-- next cycles.
function dummy.feed_tone (routes)
	for _, route in ipairs (routes) do
		route:input ():disconnect_all (nil)
		for channel = 0, 1 do
			if route:input ():nth (channel):connect (dummy.tone_port) ~= 0 then
				dummy.fail ("could not connect a track to " .. dummy.tone_port)
			end
		end
	end
	os.execute ("sleep 1")
end

-- Exports the session's first SECONDS to FOLDER/FILE.wav, then ends the process. Ardour 7.3 frees
-- a scripted export's channels twice whenever the export goes, collected or dropped with the
-- session, so the session (saved before, where the script wants it saved) is left open: the engine
-- stops and the process ends without tearing either down. The engine leaves freewheeling a few
-- cycles after the export returns.
function dummy.export_and_exit (session, folder, file, seconds)
	local export = session:simple_export ()
	export:set_name (file)
	export:set_folder (folder)
	export:set_range (0, seconds * dummy.rate)
	if not export:set_preset (wav_preset) or not export:check_outputs () or not export:run_export () then
		dummy.fail ("the export did not run")
	end
	print ("exported " .. folder .. "/" .. file .. ".wav")
	io.stdout:flush ()
	os.execute ("sleep 1")
	AudioEngine:stop (false)
	os.exit (0, false)
end

return dummy
